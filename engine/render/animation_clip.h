#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// What one track of a clip drives on its target object.
enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,  // local position
    Rotation,                         // local rotation, degrees
    ScaleX, ScaleY,                   // local scale
    ColorR, ColorG, ColorB, ColorA,   // every ColorTarget on the object
};

enum class KeyInterpolation { Linear, Smooth, Step };

struct Keyframe {
    float time = 0;
    float value = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;  // towards the next key
};

// One property of one object (this object when `path` is empty, else the child at "a/b").
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // sorted by time
    float evaluate(float time) const;
};

// A call made when playback passes `time` (end-of-show hooks and the like).
struct AnimationEvent {
    float time = 0;
    std::function<void()> action;
};

// A small keyframed clip. Built in code:
//     AnimationClip pop("pop", 0.3f);
//     pop.scale(0, {0.2f, 0.2f}).scale(0.2f, {1.2f, 1.2f}, KeyInterpolation::Smooth).scale(0.3f, {1, 1});
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    float length = 1.0f;  // seconds; keys past it are never reached
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    AnimationClip& key(AnimatedProperty property, float time, float value,
                       KeyInterpolation interpolation = KeyInterpolation::Linear, const std::string& path = "");
    AnimationClip& position(float time, Vec2 p, KeyInterpolation i = KeyInterpolation::Linear, const std::string& path = "");
    AnimationClip& rotation(float time, float degrees, KeyInterpolation i = KeyInterpolation::Linear,
                            const std::string& path = "");
    AnimationClip& scale(float time, Vec2 s, KeyInterpolation i = KeyInterpolation::Linear, const std::string& path = "");
    AnimationClip& color(float time, Color c, KeyInterpolation i = KeyInterpolation::Linear, const std::string& path = "");
    AnimationClip& alpha(float time, float a, KeyInterpolation i = KeyInterpolation::Linear, const std::string& path = "");
    AnimationClip& event(float time, std::function<void()> action);
};

}  // namespace engine
