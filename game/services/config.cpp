#include "game/services/config.h"

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"

namespace game {

// Every value is in force from the next physics step. The translation cap is a distance per
// step: the stunt style's 1 still lets a rider cross 10000 units a second of game time at its
// 0.0001 s steps, and the duel's 100 only stops numerical blow-ups.
Config::Profile Config::profileFor(GameType type) {
    if (type == GameType::RagdollPhysic) return {0.0001f, 0.0002f, 7, 6, 10, 20, 1, 0.2f, 0.75f, 0.5f, 0.01f, 2};
    return {0.02f, 1, 8, 3, 0.2f, 8, 100, 0.75f, 0.5f, 0.01f, 2, 0.01f};
}

void Config::awake() { LoadConfig(); }

void Config::LoadConfig() {
    const Profile p = profileFor(gameType);
    engine::Time::setFixedDeltaTime(p.fixedStep);
    engine::Time::setTimeScale(p.timeScale);
    auto& s = engine::Physics2D::settings();
    s.velocityIterations = p.velocityIterations;
    s.positionIterations = p.positionIterations;
    s.maxLinearCorrection = p.maxLinearCorrection;
    s.maxAngularCorrection = p.maxAngularCorrection;
    s.maxTranslationSpeed = p.maxTranslationSpeed;
    s.baumgarteScale = p.baumgarteScale;
    s.baumgarteTOIScale = p.baumgarteTOIScale;
    s.timeToSleep = p.timeToSleep;
    s.linearSleepTolerance = p.linearSleepTolerance;
    s.angularSleepTolerance = p.angularSleepTolerance;
}

void Config::inspect(engine::Inspector& in) { in.field("gameType", gameType); }

}  // namespace game
