/*
 * Moves a background gradually towards a named scene object. Each physics step feeds the current
 * position and the target's x and y to slerp, which turns the direction and blends the distance
 * from the origin separately. The build step looks the target up by name; without a target the
 * object stays where it is.
 */
#include "game/arena/bg_automove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"

namespace game {

using engine::Vec3;

namespace {
float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec3 scaled(Vec3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }
Vec3 plus(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

Vec3 bgAutomove::slerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = length(a), lb = length(b);
    // A vector of almost no length has no usable direction to turn, so the points are blended
    // along a straight line instead.
    if (la < 1e-6f || lb < 1e-6f) return plus(a, scaled(plus(b, scaled(a, -1)), t));
    const Vec3 na = scaled(a, 1 / la), nb = scaled(b, 1 / lb);
    const float d = std::clamp(dot(na, nb), -1.0f, 1.0f);
    const float len = la + (lb - la) * t;
    Vec3 dir;
    // Less than about 0.8 degrees apart, the sideways part is too short to normalise well, so the
    // directions are blended and brought back to length 1.
    if (d > 0.9999f) {
        dir = plus(na, scaled(plus(nb, scaled(na, -1)), t));
        const float l = length(dir);
        dir = scaled(dir, 1 / l);
    } else {
        // The part of b's direction square to a's, then the turn by t of the angle between them.
        Vec3 side = plus(nb, scaled(na, -d));
        const float sl = length(side);
        // Exactly opposite directions leave no sideways part; a quarter turn in the x-y plane is
        // taken instead.
        side = sl > 1e-6f ? scaled(side, 1 / sl) : Vec3{-na.y, na.x, 0};
        const float angle = std::acos(d) * t;
        dir = plus(scaled(na, std::cos(angle)), scaled(side, std::sin(angle)));
    }
    // From (10, 0, 0) to (0, 20, 0) with t = 0.5 the turn is 45 degrees and the length 15, giving
    // about (10.6, 10.6, 0).
    return scaled(dir, len);
}

void bgAutomove::fixedUpdate() {
    if (!target) return;
    const Vec3 goal{target->transform().position().x, target->transform().position().y, 0};
    transform().setPosition(slerp(transform().position(), goal, smoother * engine::Time::fixedDeltaTime()));
}

void bgAutomove::inspect(engine::Inspector& in) {
    in.field("target", target);
    in.field("smoother", smoother);
}

namespace {

struct Params {
    std::string target;
    float smoother;
};

Params readParams(const DataNode& n) {
    HazardKit::needsLook(n);
    Params p{n.text("target", "Main Camera"), n.number("smoother", 1)};
    // A negative share would be clamped to 0 in slerp and leave the background standing still.
    if (p.smoother < 0) n.fail("smoother", "must not be negative");
    return p;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    auto& follower = slot.addComponent<bgAutomove>();
    // The target may still be switched off while the arena is built (the sun is shown afterwards).
    const auto all = slot.scene().findAll(p.target, true);
    if (!all.empty()) follower.target = all.front();
    follower.smoother = p.smoother;
}

}  // namespace

void bgAutomove::addToArenas() { ArenaBuilder::registerHazard("bgAutomove", &readParams, &buildHazard); }

}  // namespace game
