#pragma once
#include "game/weapons/weapon_base.h"

namespace engine {
class LineRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

// Weapon 6: a flail head on a cord, steered by the stick. The flick bursts it and hangs it frozen
// in the air for 50 steps; a clash with a weapon brakes it for a few steps.
class Yoyo : public WeaponBase {
    ENGINE_COMPONENT("Yoyo")
public:
    engine::Ref<engine::GameObject> Bras;  // the hand
    float speed = 1000;
    engine::Ref<engine::GameObject> YOYO;  // the head, with its trail
    engine::Ref<engine::TrailRenderer> TrailYOYO;
    engine::Ref<engine::GameObject> ExplosionYoyo;
    engine::Ref<engine::GameObject> ExplosionYoyoCollider;
    engine::Ref<engine::LineRenderer> filDuYoyo;
    engine::Ref<engine::SpriteRenderer> ImageIsReady;
    int yoyoPower = 0;
    float distance = 0;
    int stopCounter = 0;
    float speedYoyoPower = 0;  // kept for the scene's data
    float realVelocity = 0;    // kept for the scene's data

    static constexpr float kKnockBackForce = 1030;
    static constexpr float kKnockBackRadius = 1.26f;
    static constexpr int kCooldown = 200;
    static constexpr int kBurstSteps = 30;
    static constexpr int kFrozenAbove = 150;
    static constexpr int kBrakeSteps = 3;

    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;
    static void addToWeapons();

protected:
    void weaponStart() override;

private:
    engine::Color readyImage() const;
};

}  // namespace game
