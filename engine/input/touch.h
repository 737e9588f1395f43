#pragma once
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen as a frame (or a physics step) sees it. Positions are screen pixels
// with the origin at the bottom left of the window.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 deltaPosition{};  // movement since the previous sample
};

}  // namespace engine
