#pragma once
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 18, the Circular Saw: steered through the wielder's arm; its flick lengthens the blade arm
// five times for 85 steps.
class SCi : public WeaponBase {
    ENGINE_COMPONENT("SCi")
public:
    engine::Ref<engine::Rigidbody2D> Bras;
    engine::Ref<engine::Rigidbody2D> AutreBras;
    engine::Ref<engine::Rigidbody2D> Corps;
    float ReculLance = 0;       // kept for the scene's data
    bool StopContinue = false;  // kept for the scene's data
    engine::Ref<engine::GameObject> Montagne;  // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> symboleUlt;

    static constexpr int kCooldown = 220;
    static constexpr int kShortenAt = 135;
    static constexpr float kLengthen = 5;

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    void scaleArm(float factor);
};

}  // namespace game
