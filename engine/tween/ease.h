#pragma once

namespace engine {

// Easing curves of tweens (the curves come from tweeny).
enum class Ease {
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// Eased progress for a linear progress t in 0..1 (Back and Elastic overshoot 0..1 on the way).
float easeValue(Ease ease, float t);

}  // namespace engine
