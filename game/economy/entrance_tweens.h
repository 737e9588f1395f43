#pragma once
#include <functional>

#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {
class Component;
}

namespace game {

// The entrances the tween components play each time their object is shown. Any entrance still
// running is finished first, so a replay starts from the object's rest pose, never from midway.

// Jumps to `from` and tweens back to the local position the object had, in game time.
void moveEntrance(engine::Component& host, engine::Vec3 from, float seconds, engine::Ease ease);

// Shrinks to 0, waits `delay`, then grows from `start` to the scale the object had.
struct ScaleEntrance {
    engine::Vec3 start{};
    float delay = 0;
    float seconds = 0;
    engine::Ease ease = engine::Ease::Linear;
    bool realTime = false;
    std::function<void()> onStart;  // when the growing begins
};
void scaleEntrance(engine::Component& host, ScaleEntrance entrance);

}  // namespace game
