#include "game/services/config.h"

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"

namespace game {

// What runs and what is only recorded. Box2D 2.4.1 reads the step length and the iterations at
// every step, so those apply at once. The rest is compiled into the shared library (b2_common.h);
// the values are recorded in Physics2D::settings() so they can be read back, and the solver keeps
// Box2D's own:
//  - maximum linear / angular correction: 0.2 and 8 deg in the library, exactly the duel's values.
//    The stunt style asks for 10 and 20 deg: its joints would snap back harder after a big impact;
//    ours settle over a few more steps, which its long slow-motion steps hide.
//  - maximum translation: the library caps a body at 2 units per step. At the duel's 0.02 s step
//    that is 100 units/s, the duel's own value. The stunt mode steps 0.02 x game speed, so the cap
//    is 100 units per real second of play at any speed (20000 u/s of game time at the initial
//    0.0001 s step); its requested 1 would be far slower than anything a rider reaches, so the
//    library's looser cap changes nothing the player sees.
//  - Baumgarte 0.2 / TOI 0.75 in the library: the stunt values exactly. The duel asks for 0.75 / 0.5:
//    each step removes 20% of an overlap or joint gap instead of 75%, so a deep overlap takes a few
//    steps more to clear; the position iterations (3) do the rest, and loose ragdolls hide it.
//  - sleeping (0.5 s below 0.01 u/s and 2 deg/s in the library): the stunt values exactly. The duel
//    asks for 0.01 s below 2 u/s and 0.01 deg/s (bodies sleep almost as soon as they slow down);
//    with the library's values resting fighters stay awake longer, which costs a little CPU
//    (inside the step budget) and never changes a fighter that is being steered.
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
