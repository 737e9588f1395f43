/*
 * Moves the camera in each late update towards the weighted centre of its targets plus an offset,
 * and leaves it still when there are none. Adding a target restarts a timed transition from the
 * current position; when that has run out, exponential smoothing follows the goal, or the camera
 * jumps to it if followSmoothness is not positive. Unscaled time keeps slow motion from slowing
 * the camera.
 */
#include "game/stunt/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace game {

void FollowCamera::AddCameraTarget(engine::GameObject& target, float influenceH, float influenceV, float duration,
                                   engine::Vec2 targetOffset) {
    for (Target& t : targets_) {
        // A slot whose object is gone counts as free and is used again. When every slot is taken,
        // the target is not added.
        if (t.object) continue;
        t = {engine::Ref<engine::GameObject>(target), influenceH, influenceV, targetOffset};
        break;
    }
    transition = std::max(duration, 0.0f);
    transitionLeft = transition;
    transitionFrom_ = transform().position().xy();
}

void FollowCamera::RemoveAllCameraTargets() {
    for (Target& t : targets_) t = {};
}

int FollowCamera::targetCount() const {
    return static_cast<int>(std::count_if(targets_.begin(), targets_.end(), [](const Target& t) { return bool(t.object); }));
}

bool FollowCamera::targetCenter(engine::Vec2& out) const {
    engine::Vec2 sum{}, weight{};
    for (const Target& t : targets_) {
        if (!t.object) continue;
        const engine::Vec2 p = t.object->transform().position().xy() + t.offset;
        sum.x += p.x * t.influenceH;
        sum.y += p.y * t.influenceV;
        weight.x += t.influenceH;
        weight.y += t.influenceV;
    }
    // Each axis is averaged by its own influence: targets at x 0 and 10 with influenceH 1 and 3
    // give 7.5. An axis without weight takes the camera's coordinate, which avoids dividing by
    // zero.
    if (weight.x <= 0 && weight.y <= 0) return false;
    const engine::Vec2 here = transform().position().xy();
    out = {weight.x > 0 ? sum.x / weight.x : here.x, weight.y > 0 ? sum.y / weight.y : here.y};
    return true;
}

void FollowCamera::lateUpdate() {
    engine::Vec2 center;
    if (!targetCenter(center)) return;
    const engine::Vec2 goal = center + offset;
    const engine::Vec3 here = transform().position();
    const float dt = engine::Time::unscaledDeltaTime();
    engine::Vec2 next;
    if (transitionLeft > 0) {
        // Eased from where the camera stood when the targets changed.
        transitionLeft = std::max(0.0f, transitionLeft - dt);
        const float u = 1 - transitionLeft / transition;
        // Eases in and out: a quarter of the time covers about 16 percent of the way, half the
        // time covers half.
        const float e = u * u * (3 - 2 * u);
        next = transitionFrom_ + (goal - transitionFrom_) * e;
    } else if (followSmoothness > 0) {
        // Gives the same motion at any frame rate: a time equal to followSmoothness closes about
        // 63 percent of the gap, in one step or many.
        const float k = 1 - std::exp(-dt / followSmoothness);
        next = here.xy() + (goal - here.xy()) * k;
    } else {
        next = goal;
    }
    transform().setPosition(engine::Vec3{next, here.z});
}

void FollowCamera::inspect(engine::Inspector& in) {
    in.field("offset", offset);
    in.field("followSmoothness", followSmoothness);
    in.field("transition", transition);
    in.field("transitionLeft", transitionLeft);
    in.readOnly("targets", targetCount());
    if (targets_[0].object) in.reference("target", targets_[0].object.get());
}

}  // namespace game
