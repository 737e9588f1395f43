#pragma once
#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/color_target.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

// The runner's record of one tween (internal to engine/tween).
struct TweenState {
    enum class Kind { Position, LocalPosition, Rotation, Scale, Color, Alpha, Float, Vector, ColorValue };
    Kind kind = Kind::Float;
    Ref<GameObject> owner;
    Ref<Component> colorComponent;  // Color / Alpha: the component behind the ColorTarget
    Vec3 from{}, to{};
    Color colorFrom{}, colorTo{};
    bool hasFrom = false;
    std::function<void(float)> floatSetter;
    std::function<void(Vec3)> vectorSetter;
    std::function<void(Color)> colorSetter;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    float time = 0;  // after the delay
    bool started = false;
    bool done = false;

    // Ends the tween and runs its completion once; the action may start or kill other tweens.
    void finish() {
        done = true;
        if (!onComplete) return;
        auto action = std::move(onComplete);
        onComplete = nullptr;
        action();
    }
};

}  // namespace engine
