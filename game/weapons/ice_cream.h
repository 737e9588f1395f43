#pragma once
#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 10, the Ice cream: a cone steered by the stick whose flick flings a scoop out of its top;
// where the scoop lands an ice-cream mound rises.
class IceCream : public WeaponBase {
    ENGINE_COMPONENT("IceCream")
public:
    engine::Ref<engine::GameObject> Montagne;  // the scoop
    int StatePower = 0;                        // kept for the scene's data
    float speed = 0;                           // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> symboleUlt;

    static constexpr int kCooldown = 150;
    // Along the scoop's own -y, which the half turn points out of the cone's top.
    static constexpr engine::Vec2 kFling{0, -30};
    static constexpr engine::Color kRedReady{1, 0, 0, 1};

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;
};

}  // namespace game
