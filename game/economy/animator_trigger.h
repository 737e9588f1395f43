#pragma once
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Component;
}  // namespace engine

namespace game {

// What the panel, fade and selection components share: they drive an animation controller by its
// triggers, their own object's unless a scene gives another.

// Takes the controller on the component's object when `anim` is still empty.
void adoptAnimator(engine::Component& owner, engine::Ref<engine::Animator>& anim);
// Switches the controller on and fires `trigger`; with `fromStart` it first goes back to its
// entry pose.
void fireTrigger(const engine::Ref<engine::Animator>& anim, const char* trigger, bool fromStart);

}  // namespace game
