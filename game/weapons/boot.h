#pragma once
#include <string>

#include "game/weapons/weapon_base.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class Jambe;

// Weapon 11, the Boot: a boot on each hand, never steered; the legs swing five times as fast. Its
// flick kicks each boot upwards, and the first thing a boosted boot meets sets off its blast. The
// boots are fighter parts as far as the lethal zones go (the leap layers).
class Boot : public WeaponBase {
    ENGINE_COMPONENT("Boot")
public:
    engine::Ref<Jambe> vite;
    engine::Ref<Jambe> vite2;
    int yoyoPower = 0;
    engine::Ref<engine::GameObject> YOYO;  // the boot with its trail
    engine::Ref<engine::TrailRenderer> TrailYOYO;
    engine::Ref<engine::GameObject> ExplosionYoyo;
    std::string PowerAbilityExplosion = "explosion";
    bool GoOn = false;  // boosted and not yet landed
    float speed = 0;    // kept for the scene's data

    static constexpr float kLegSpeed = 2000;
    static constexpr float kKnockBackForce = 1045;
    static constexpr float kKnockBackRadius = 1.61f;
    static constexpr int kCooldown = 200;
    static constexpr int kBoostSteps = 30;
    static constexpr engine::Vec2 kKick{0, 75};

    static void addToWeapons();
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;
};

}  // namespace game
