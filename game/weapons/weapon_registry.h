#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class DataNode;
class WeaponBase;
struct WeaponSetup;

// Weapon behaviours by the name the weapon tuning gives them. Each behaviour's own file registers
// how it is attached to its weapon object (and to the pooled objects it owns), so no central code
// switches over the names.
class WeaponRegistry {
public:
    // Adds the behaviour to the weapon object from its tuning entry; returns it (the knockback
    // field, when the entry has one, is handed to it).
    using Attach = WeaponBase* (*)(const WeaponSetup& setup, engine::GameObject& weapon, const DataNode& entry);
    // Adds the components of a pooled object built from a template that names a behaviour.
    using AttachSpare = void (*)(const WeaponSetup& setup, engine::GameObject& spare, const DataNode& templ);

    static void add(std::string name, Attach attach);
    static void addSpare(std::string name, AttachSpare attach);
    // Null for a name nobody registered.
    static Attach find(std::string_view name);
    static AttachSpare findSpare(std::string_view name);
    // The registered names, comma separated (for error messages).
    static std::string names();
};

}  // namespace game
