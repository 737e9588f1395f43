#include "game/stunt/slow_motion_manager.h"

#include "engine/core/time.h"
#include "game/economy/bad_logic.h"

namespace game {

// A step of 0.02 s at normal speed; slow motion shortens the step with the game speed so the
// motion stays smooth at any speed.
constexpr float kStepAtSpeedOne = 0.02f;

void SlowMotionManager::start() { Instance = this; }

void SlowMotionManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SlowMotionManager::_SlowOnHit() {
    countSlowOnHit += 1;
    if (slowOnHit) return;
    countSlowOnHitLate = countSlowOnHit;
    slowOnHit = true;
    checkAt_ = engine::Time::realtimeSinceStartup() + realtimeCDOnHit;
}

void SlowMotionManager::update() {
    // The quiet-period check, counted in real time (a timer rather than a timed sequence: no
    // allocation on every big hit).
    if (slowOnHit && engine::Time::realtimeSinceStartup() >= checkAt_) {
        if (countSlowOnHitLate == countSlowOnHit) {
            slowOnHit = false;
            countSlowOnHit = countSlowOnHitLate = 0;
        } else {
            countSlowOnHitLate = countSlowOnHit;
            checkAt_ = engine::Time::realtimeSinceStartup() + realtimeCDOnHit;
        }
    }
    if (!BadLogic::pause) applySpeed();
}

void SlowMotionManager::applySpeed() const {
    const float speed = slowOnHit ? timeSacleOnHit : timeScale;
    engine::Time::setTimeScale(speed);
    engine::Time::setFixedDeltaTime(speed * kStepAtSpeedOne);
}

void SlowMotionManager::inspect(engine::Inspector& in) {
    in.field("countSlowOnHit", countSlowOnHit);
    in.field("countSlowOnHitLate", countSlowOnHitLate);
    in.field("slowOnHit", slowOnHit);
    in.field("realtimeCDOnHit", realtimeCDOnHit);
    in.field("timeSacleOnHit", timeSacleOnHit);
    in.field("timeScale", timeScale);
}

}  // namespace game
