#include "game/arena/round_go.h"

#include "engine/core/random.h"

namespace game {

void roundGo::start() {
    // -5…4: positive (1…4) flips the sense, so four rounds in ten turn the other way.
    sens = engine::Random::rangeInclusive(-5, 4);
    if (sens > 0) turnSpeed = -turnSpeed;
}

void roundGo::fixedUpdate() {
    const bool turning = time >= kStartDelaySteps;
    time += 1;
    if (!turning) return;
    // A kinematic body is turned through the solver so riders on it are carried, not teleported;
    // the pose at the end of the step is the same either way.
    auto* body = getComponent(body_);
    if (body && body->isKinematic() && body->isActiveAndEnabled()) {
        body->moveRotation(body->rotation() + turnSpeed);
    } else {
        transform().setLocalRotation(transform().localRotation() + turnSpeed);
    }
}

void roundGo::inspect(engine::Inspector& in) {
    in.field("rb", rb);
    in.field("turnSpeed", turnSpeed);
    in.field("time", time);
    in.field("sens", sens);
}

}  // namespace game
