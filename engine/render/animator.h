#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/animation_clip.h"

namespace engine {

// An animation controller: named states each playing one clip, switched by named triggers.
//     auto& anim = panel.addComponent<Animator>();
//     anim.addState("idle", AnimationClip("idle", 0));
//     anim.addState("show", showClip, "shown");     // when the clip ends, go on to "shown"
//     anim.addState("shown", shownClip);
//     anim.addTransition("show", "show");           // trigger "show" from any state
//     anim.setTrigger("show");
// A trigger stays set until a transition uses it (or resetTrigger). Non-looping clips hold their
// last pose unless the state names a next state. Clips play in game time, or in real time with
// `unscaledTime` (panels over a paused game). No blending: a transition switches at once.
class Animator : public Component {
    ENGINE_COMPONENT("Animator")
public:
    float speed = 1.0f;
    bool unscaledTime = false;

    // The first state added is the entry state.
    void addState(const std::string& name, AnimationClip clip, const std::string& next = "");
    // `from` empty: from any state (a trigger naming the current state restarts it).
    void addTransition(const std::string& trigger, const std::string& to, const std::string& from = "");
    bool hasState(const std::string& name) const;

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;

    // Jumps to a state at a point of its clip (0..1) and poses at once.
    void play(const std::string& state, float normalizedTime = 0);
    // Back to the entry state's first pose; triggers are cleared.
    void rebind();
    // Advances by `seconds` (already scaled as the caller wants); update() calls it with the frame time.
    void advance(float seconds);

    const std::string& currentState() const;
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // A non-looping clip reached its end (and has no next state).
    bool isFinished() const;

    void update() override;
    void inspect(Inspector& in) override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
        std::string next;
    };
    struct Transition {
        std::string trigger, to, from;
    };
    int findState(const std::string& name) const;
    void enter(int state, float time);
    void applyPose();
    bool consumeTriggers();
    void fireEvents(float from, float to, std::uint64_t generation);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> triggers_;
    std::vector<Ref<GameObject>> targets_;  // one per track of the current clip
    int current_ = -1;
    float time_ = 0;
    bool fresh_ = true;             // the state's events at time 0 are still due
    std::uint64_t generation_ = 0;  // bumped on every state entry; events stop when it moves
};

}  // namespace engine
