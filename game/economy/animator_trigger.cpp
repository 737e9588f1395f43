/*
 * Fills an empty animator reference from the owner's own object, and fires triggers through
 * references that may still be empty.
 */
#include "game/economy/animator_trigger.h"

#include "engine/core/component.h"
#include "engine/render/animator.h"

namespace game {

void adoptAnimator(engine::Component& owner, engine::Ref<engine::Animator>& anim) {
    if (anim) return;
    if (auto* a = owner.getComponent<engine::Animator>()) anim = *a;
}

void fireTrigger(const engine::Ref<engine::Animator>& anim, const char* trigger, bool fromStart) {
    engine::Animator* a = anim.get();
    if (!a) return;
    a->setEnabled(true);
    // Comes before setTrigger so that the trigger acts from the entry pose.
    if (fromStart) a->rebind();
    a->setTrigger(trigger);
}

}  // namespace game
