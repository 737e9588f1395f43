#include "game/stunt/stunt_mover.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

namespace {
constexpr float kTau = 6.28318531f;
}

void StuntMover::start() {
    origin_ = transform().position().xy();
    time_ = phase * period;
}

void StuntMover::fixedUpdate() {
    auto* body = getComponent<engine::Rigidbody2D>();
    if (!body || period <= 0) return;
    const float dt = engine::Time::fixedDeltaTime();
    time_ += dt;
    // Position on a cosine from the start (0) to the far end (1) and back; the velocity that
    // reaches the next step's position keeps the part exactly on its path.
    const float w = kTau / period;
    const engine::Vec2 next = origin_ + travel * (0.5f - 0.5f * std::cos(w * time_));
    body->setVelocity(dt > 0 ? (next - body->position()) * (1.0f / dt) : engine::Vec2{});
}

void StuntMover::inspect(engine::Inspector& in) {
    in.field("travel", travel);
    in.field("period", period);
    in.field("phase", phase);
}

}  // namespace game
