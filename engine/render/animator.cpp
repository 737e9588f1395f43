/*
 * Plays clips on a game object as a state machine. update() turns the frame time into a step for
 * advance(), which takes pending triggers, moves the clock, poses the targets and then fires the
 * events that were passed. State changes go through enter(), which looks up the target of each
 * track and raises generation_. Since event actions may switch state themselves, the code that
 * fired them compares generation_ afterwards and stops if it has moved. States are referred to by
 * index and are not removed, so an index stays valid.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/color_target.h"

namespace engine {
namespace {
// currentState() returns a reference, so the case without a state needs a string that outlives the
// call.
const std::string kNoState;
}

int Animator::findState(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::addState(const std::string& name, AnimationClip clip, const std::string& next) {
    if (int i = findState(name); i >= 0) {
        states_[static_cast<std::size_t>(i)].clip = std::move(clip);
        states_[static_cast<std::size_t>(i)].next = next;
        // Replacing the clip of the running state restarts it, because targets_ has to match the
        // tracks of the new clip.
        if (i == current_) enter(i, 0);
        return;
    }
    states_.push_back({name, std::move(clip), next});
}

void Animator::addTransition(const std::string& trigger, const std::string& to, const std::string& from) {
    transitions_.push_back({trigger, to, from});
}

bool Animator::hasState(const std::string& name) const { return findState(name) >= 0; }

void Animator::setTrigger(const std::string& name) {
    // A trigger is held at most once, so setting it twice before it is used causes one transition,
    // not two.
    if (!isTriggerSet(name)) triggers_.push_back(name);
}

void Animator::resetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::isTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNoState;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const float len = states_[static_cast<std::size_t>(current_)].clip.length;
    // A clip without length counts as fully played, which also avoids dividing by zero.
    return len > 0 ? time_ / len : 1.0f;
}

bool Animator::isFinished() const {
    if (current_ < 0) return false;
    const State& s = states_[static_cast<std::size_t>(current_)];
    // A state that names a next one is not reported as finished, whatever its time.
    return !s.clip.loop && s.next.empty() && time_ >= s.clip.length;
}

void Animator::enter(int state, float time) {
    current_ = state;
    time_ = time;
    fresh_ = true;
    ++generation_;
    const AnimationClip& clip = states_[static_cast<std::size_t>(state)].clip;
    // Every track gets an entry, so applyPose() can pair tracks and targets by index. Paths are
    // resolved only here: a child added or renamed later is picked up at the next state entry.
    targets_.clear();
    for (const AnimationTrack& t : clip.tracks)
        targets_.emplace_back(t.path.empty() ? &gameObject() : gameObject().findDescendant(t.path));
}

void Animator::play(const std::string& state, float normalizedTime) {
    const int i = findState(state);
    if (i < 0) return;
    const float len = states_[static_cast<std::size_t>(i)].clip.length;
    // A value of 0.5 on a two-second clip starts at 1 s. Events at or before a start point past
    // zero do not fire, since advance() then looks only beyond that time.
    enter(i, std::clamp(normalizedTime, 0.0f, 1.0f) * len);
    applyPose();
}

void Animator::rebind() {
    triggers_.clear();
    if (states_.empty()) return;
    enter(0, 0);
    applyPose();
}

// Takes at most one transition per call, because the new state changes which `from` conditions
// hold. Transitions are tried in the order they were added, so the earlier one wins. A trigger
// that matches no usable transition stays set for later.
bool Animator::consumeTriggers() {
    for (const Transition& tr : transitions_) {
        if (!tr.from.empty() && tr.from != currentState()) continue;
        auto it = std::find(triggers_.begin(), triggers_.end(), tr.trigger);
        if (it == triggers_.end()) continue;
        const int to = findState(tr.to);
        if (to < 0) continue;
        triggers_.erase(it);
        enter(to, 0);
        return true;
    }
    return false;
}

// The window excludes `from` and includes `to`, so consecutive steps neither miss nor repeat an
// event: with steps 0 to 0.1 and 0.1 to 0.2, an event at 0.1 fires in the first step only.
void Animator::fireEvents(float from, float to, std::uint64_t generation) {
    const auto& events = states_[static_cast<std::size_t>(current_)].clip.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        // Events at time 0 fire when the clip starts (from < 0 marks a fresh start).
        if (e.time > from && e.time <= to && e.action) {
            e.action();
            if (generation != generation_ || current_ < 0) return;  // the event switched state
        }
    }
}

// The first call enters the entry state if nothing is playing yet. At most eight transitions are
// taken per call, which keeps transitions that feed each other from looping without end; triggers
// left over wait for the next call.
void Animator::advance(float seconds) {
    if (states_.empty()) return;
    if (current_ < 0) enter(0, 0);
    // Several triggers set in one frame are taken one after the other.
    for (int guard = 0; guard < 8 && consumeTriggers(); ++guard) {
    }
    // Read after the triggers are handled, so a later difference can only come from an event
    // action.
    const std::uint64_t generation = generation_;
    // play() into the middle of a clip also sets fresh_, but its time is not 0, so the events at
    // time 0 stay out.
    const bool fresh = fresh_ && time_ == 0;
    fresh_ = false;
    const State& s = states_[static_cast<std::size_t>(current_)];
    const float len = s.clip.length;
    const float before = fresh ? -1.0f : time_;
    // Negative steps count as zero: playback does not run backwards, and a negative speed holds
    // the pose.
    float after = time_ + std::max(0.0f, seconds);
    bool ended = false;
    if (s.clip.loop && len > 0) {
        // A step over the loop point fires events in two parts. With length 1, time 0.9 and a step
        // of 0.3, the first window is (0.9, 1] and the second, after wrapping to 0.2, runs from -1
        // so that events at time 0 fire again.
        if (after >= len) {
            applyPose();
            fireEvents(before, len, generation);
            // After a switch time_ belongs to the new state, so wrapping it here would spoil that
            // state's start.
            if (generation != generation_) return;
            after = std::fmod(after, len);
            time_ = after;
            applyPose();
            fireEvents(-1.0f, after, generation);
            return;
        }
    } else if (after >= len) {
        after = len;
        ended = true;
    }
    // Clock and pose are set before the events fire, so an action sees the current pose and may
    // call play() without being overwritten afterwards.
    time_ = after;
    applyPose();
    fireEvents(before, after, generation);
    if (generation != generation_) return;
    // Moves on only in the step that reaches the end. A zero-length clip qualifies on its first
    // step, because before is -1 then. Time beyond the end is dropped and the next state starts at
    // 0.
    if (ended && !s.next.empty() && before < len) {
        const int next = findState(s.next);
        if (next >= 0) {
            enter(next, 0);
            // Shows the first pose of the next state within this step; its events at time 0 wait
            // for the following advance().
            applyPose();
        }
    }
}

void Animator::applyPose() {
    if (current_ < 0) return;
    const AnimationClip& clip = states_[static_cast<std::size_t>(current_)].clip;
    for (std::size_t i = 0; i < clip.tracks.size() && i < targets_.size(); ++i) {
        GameObject* target = targets_[i].get();
        if (!target) continue;
        const AnimationTrack& track = clip.tracks[i];
        // evaluate() gives 0 for a track without keys, which would overwrite the property, so such
        // a track is skipped.
        if (track.keys.empty()) continue;
        const float v = track.evaluate(time_);
        Transform& tf = target->transform();
        switch (track.property) {
            // Only one component is replaced in the current value, so the other axes keep what
            // other tracks or game code gave them.
            case AnimatedProperty::PositionX: { Vec3 p = tf.localPosition(); p.x = v; tf.setLocalPosition(p); break; }
            case AnimatedProperty::PositionY: { Vec3 p = tf.localPosition(); p.y = v; tf.setLocalPosition(p); break; }
            case AnimatedProperty::PositionZ: { Vec3 p = tf.localPosition(); p.z = v; tf.setLocalPosition(p); break; }
            case AnimatedProperty::Rotation: tf.setLocalRotation(v); break;
            case AnimatedProperty::ScaleX: { Vec3 s = tf.localScale(); s.x = v; tf.setLocalScale(s); break; }
            case AnimatedProperty::ScaleY: { Vec3 s = tf.localScale(); s.y = v; tf.setLocalScale(s); break; }
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA:
                for (const auto& c : target->components()) {
                    auto* ct = dynamic_cast<ColorTarget*>(c.get());
                    if (!ct || c->isDestroyPending()) continue;
                    // Each target starts from its own colour, so channels without a track may
                    // differ between the components of one object.
                    Color col = ct->animatedColor();
                    if (track.property == AnimatedProperty::ColorR) col.r = v;
                    else if (track.property == AnimatedProperty::ColorG) col.g = v;
                    else if (track.property == AnimatedProperty::ColorB) col.b = v;
                    else col.a = v;
                    ct->setAnimatedColor(col);
                }
                break;
        }
    }
}

void Animator::update() {
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    advance(dt * speed);
}

void Animator::inspect(Inspector& in) {
    in.field("speed", speed);
    in.field("unscaledTime", unscaledTime);
    in.readOnly("state", currentState());
    in.readOnly("normalizedTime", normalizedTime());
}

}  // namespace engine
