#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class DataNode;
class WeaponBase;
class WeaponKit;

// What a behaviour's builder gets: the fighter's kit, the object it rides on and its entry of
// tuning/weapons.json (a weapon object or a projectile template).
struct WeaponBuild {
    const WeaponKit& kit;
    engine::GameObject& object;
    const DataNode& entry;
};

// Weapon behaviours and the components their projectiles carry, by class name ("Sword", "arrow").
// Each behaviour's own file registers how it is put on its object; the prefab builder looks the
// name of an entry's "behaviour" up here.
class WeaponRegistry {
public:
    // Returns the weapon behaviour (which the knockback field is linked to), or null for a
    // component that is no weapon behaviour.
    using Builder = WeaponBase* (*)(const WeaponBuild&);

    static void add(std::string_view name, Builder builder);
    // Null for a name nothing registered.
    static Builder find(std::string_view name);
    // Registered names, sorted.
    static std::vector<std::string> names();
};

// Fills the registry once with every behaviour the game has.
void installWeaponBehaviours();

}  // namespace game
