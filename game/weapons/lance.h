#pragma once
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace engine {
class HingeJoint2D;
}

namespace game {

// Weapon 20, the Lance: its flick sets off 70 steps of rapid thrusts, the shaft sliding out and
// back along the hand's grip while its rotation is held. Its aim memory holds during the first
// 50 steps of the reload.
class Lance : public WeaponBase {
    ENGINE_COMPONENT("Lance")
public:
    engine::Ref<engine::HingeJoint2D> JointManche;
    int yoyoPower = 0;
    float NewAnchorSpeed = 0.15f;
    bool AvantArriere = false;  // the shaft is sliding back
    bool avant = false;         // this forward phase has played its sound
    engine::Ref<engine::GameObject> YOYO;  // kept for the scene's data
    float speedYoyoPower = 0;              // kept for the scene's data
    float realVelocity = 0;                // kept for the scene's data
    float speed = 0;
    engine::Ref<engine::SpriteRenderer> ImageIsReady;

    static constexpr int kCooldown = 200;
    static constexpr int kThrustUntil = 130;
    static constexpr int kYoyoPower = 30;
    static constexpr float kFront = 0.65f;
    static constexpr float kBack = -0.1f;

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;
};

}  // namespace game
