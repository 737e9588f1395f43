#pragma once
#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/color_target.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1 };

struct TweenState;

// A handle on a running tween. Tweens are created by the static functions below, run by the
// engine's TweenRunner once per frame (at the start of the frame, so the frame's updates see the
// new values) and belong to an object: destroying that object kills its tweens without running
// their completion.
//     Tween::moveLocal(panel, {0, 0, 0}, 0.4f).setEase(Ease::OutBack).setDelay(0.1f);
//     Tween::fade(image, 0.0f, 0.3f).setRealTime().onComplete([=] { ... });
// Start values are read when the tween starts (after its delay) unless from() gives them.
// A handle outlives its tween safely: it then does nothing and reads inactive.
class Tween {
public:
    Tween() = default;

    // --- creators
    static Tween move(GameObject& target, Vec3 to, float seconds);       // world position
    static Tween moveLocal(GameObject& target, Vec3 to, float seconds);  // local position
    static Tween rotate(GameObject& target, float toDegrees, float seconds);  // local rotation, no wrap
    static Tween scale(GameObject& target, Vec3 to, float seconds);      // local scale
    // Colour or alpha of a renderer, image or text (anything with a settable colour).
    static Tween color(ColorTarget& target, Color to, float seconds);
    static Tween fade(ColorTarget& target, float toAlpha, float seconds);
    // Plain values through a setter; `owner` bounds the tween's life.
    static Tween value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> setter);
    static Tween value(GameObject& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> setter);
    static Tween value(GameObject& owner, Color from, Color to, float seconds, std::function<void(Color)> setter);
    // Kills every tween of the object; with `complete` they jump to their end and complete first.
    // Returns how many there were.
    static int killAll(GameObject& owner, bool complete = false);
    static int activeCount(const GameObject& owner);

    // --- settings (chainable; set them right after creation)
    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // `loops` cycles (-1: for ever); Yoyo plays every second cycle backwards.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Real time ignores the time scale (menus over a paused game); game time stops at scale 0.
    Tween& setRealTime(bool realTime = true);
    // Start values instead of the current ones (vector and colour tweens).
    Tween& from(Vec3 start);
    Tween& from(float start);
    Tween& from(Color start);
    Tween& onComplete(std::function<void()> action);
    Tween& onUpdate(std::function<void(float easedProgress)> action);

    // Stops the tween. With `complete` it first jumps to its end value and runs its completion.
    void cancel(bool complete = false);
    bool isActive() const;   // waiting, running or looping
    bool isPlaying() const;  // past its delay
    float elapsed() const;   // seconds since the end of the delay, every loop included

private:
    explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
    static Tween create(std::shared_ptr<TweenState> s);
    std::weak_ptr<TweenState> state_;
    friend class TweenRunner;
};

}  // namespace engine
