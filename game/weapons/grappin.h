#pragma once
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace engine {
class Collider2D;
class LineRenderer;
}  // namespace engine

namespace game {

// Weapon 3, the Grapnel, on its flying hook: a flick with the hook in hand launches it along the
// aim on a rope; where it strikes something solid it latches for round(distance) × 100 steps and
// reels the hand in, until the hand is within 2, the latch runs out or 198 steps pass. A hook that
// latches nothing comes back after 58 steps.
class grappin : public WeaponBase {
    ENGINE_COMPONENT("grappin")
public:
    engine::Ref<engine::GameObject> bras;  // the fighter's hand
    float SecondAngle = 0;                 // kept for the scene's data
    engine::Ref<engine::LineRenderer> filDuGrappin;
    float speed = 0;
    float shoot = 0;
    float Distance = 0;
    engine::Ref<engine::GameObject> GrabStatic;  // the hook as held
    engine::Ref<engine::GameObject> GrabShoot;   // the hook as flying (this object)
    int GrabCount = 0;
    bool isGrab = false;
    bool Eloi = false;  // kept for the scene's data
    int timeGrab = 0;

    static constexpr int kFlightSteps = 60;
    static constexpr int kLatchSteps = 200;
    static constexpr int kLatchPerUnit = 100;
    static constexpr float kLaunch = 1.2f;
    static constexpr float kLetGo = 2;
    static constexpr float kHookFollows = 5;
    static constexpr float kRopeDepth = -2;

    // Steps a latch holds for a hand-to-hook distance (halves round to even).
    static int latchSteps(float distance);

    static void addToWeapons();
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;

private:
    void launch();
    void reset();
    void ropeAtHook();
    static void show(engine::GameObject* o, bool on);
    engine::Vec2 launchImpulse_{};
};

}  // namespace game
