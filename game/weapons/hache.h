#pragma once
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace engine {
class Collider2D;
}

namespace game {

// Weapon 19, the Axe: steered through the wielder's arm; its flick makes the fighter leap for 20
// steps and slam down for 39, the axe on the leap layer, and the first time the axe then meets
// the ground (or a bouncy surface) a rock spike rises there.
class Hache : public WeaponBase {
    ENGINE_COMPONENT("Hache")
public:
    engine::Ref<engine::GameObject> Montagne;
    engine::Ref<engine::Rigidbody2D> Bras;
    engine::Ref<engine::Rigidbody2D> AutreBras;  // kept for the scene's data
    float ReculLance = 0;                        // kept for the scene's data
    bool StopContinue = false;                   // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> symboleUlt;
    engine::Ref<engine::SpriteRenderer> symboleUlt1;
    engine::Ref<engine::SpriteRenderer> symboleUlt2;
    engine::Ref<engine::Rigidbody2D> Corps;
    bool Impact = false;

    static constexpr int kCooldown = 270;
    static constexpr int kLeapUntil = 251;
    static constexpr int kSlamFrom = 249;
    static constexpr int kSlamUntil = 211;
    static constexpr int kLandAt = 150;
    static constexpr int kSpikeFrom = 244;
    static constexpr float kLeapSide = 150;
    static constexpr float kLeapUp = 1000;
    static constexpr float kSlamDown = -300;
    static constexpr float kAxeDown = -500;

    static void addToWeapons();
    void fixedUpdate() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;

private:
    void paintAll(engine::Color c);
};

}  // namespace game
