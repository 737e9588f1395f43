/*
 * Builds keyframed clips through chained calls and samples their tracks. The typed helpers split a
 * vector or colour into one scalar track per component, and all of them go through key(), which
 * finds or creates the track and inserts in time order. evaluate() relies on that order for its
 * binary search.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

namespace engine {

float AnimationTrack::evaluate(float time) const {
    if (keys.empty()) return 0;
    // Outside the keys the end values hold. These two returns also ensure that the search below
    // finds a key with another one before it, so both next and next - 1 can be read.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1.0f;
    // The earlier key of the pair decides the curve. Smooth eases both ends: u = 0.25 becomes
    // 0.0625 * 2.5 = 0.15625, while 0.5 stays 0.5.
    switch (a.interpolation) {
        case KeyInterpolation::Step: return a.value;
        case KeyInterpolation::Smooth: u = u * u * (3.0f - 2.0f * u); break;
        case KeyInterpolation::Linear: break;
    }
    return math::lerp(a.value, b.value, u);
}

AnimationClip& AnimationClip::key(AnimatedProperty property, float time, float value, KeyInterpolation interpolation,
                                  const std::string& path) {
    // A track is identified by property and path together, so repeated calls for the same pair
    // extend one track.
    auto track = std::find_if(tracks.begin(), tracks.end(),
                              [&](const AnimationTrack& t) { return t.property == property && t.path == path; });
    if (track == tracks.end()) {
        tracks.push_back({path, property, {}});
        // push_back may move the storage, so the iterator has to be taken again.
        track = tracks.end() - 1;
    }
    // Inserting after keys of equal time keeps the call order. Two keys at one inner time
    // therefore make a jump: evaluate() leaves from the later one.
    auto at = std::upper_bound(track->keys.begin(), track->keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    track->keys.insert(at, Keyframe{time, value, interpolation});
    return *this;
}

AnimationClip& AnimationClip::position(float time, Vec2 p, KeyInterpolation i, const std::string& path) {
    key(AnimatedProperty::PositionX, time, p.x, i, path);
    return key(AnimatedProperty::PositionY, time, p.y, i, path);
}

AnimationClip& AnimationClip::rotation(float time, float degrees, KeyInterpolation i, const std::string& path) {
    return key(AnimatedProperty::Rotation, time, degrees, i, path);
}

AnimationClip& AnimationClip::scale(float time, Vec2 s, KeyInterpolation i, const std::string& path) {
    key(AnimatedProperty::ScaleX, time, s.x, i, path);
    return key(AnimatedProperty::ScaleY, time, s.y, i, path);
}

AnimationClip& AnimationClip::color(float time, Color c, KeyInterpolation i, const std::string& path) {
    key(AnimatedProperty::ColorR, time, c.r, i, path);
    key(AnimatedProperty::ColorG, time, c.g, i, path);
    key(AnimatedProperty::ColorB, time, c.b, i, path);
    return key(AnimatedProperty::ColorA, time, c.a, i, path);
}

AnimationClip& AnimationClip::alpha(float time, float a, KeyInterpolation i, const std::string& path) {
    // Shares the ColorA track with color() and creates no tracks for the other channels, so a pure
    // fade leaves the object's own tint alone.
    return key(AnimatedProperty::ColorA, time, a, i, path);
}

AnimationClip& AnimationClip::event(float time, std::function<void()> action) {
    // Events may be added in any order; those with equal times fire in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(action)});
    return *this;
}

}  // namespace engine
