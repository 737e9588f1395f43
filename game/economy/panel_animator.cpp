/*
 * Drives pop-up panels through "show" and "hide" triggers on a controller that addPopUpAnimation
 * builds in code. Events at the clip ends finish the job: they switch off the object or the
 * controller, or run the caller's callback. popUp is the way in for a panel whose object may be
 * inactive.
 */
#include "game/economy/panel_animator.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/economy/animator_trigger.h"

namespace game {

using engine::AnimationClip;
using engine::KeyInterpolation;

void PanelAnimator::awake() { adoptAnimator(*this, anim); }

void PanelAnimator::show() { fireTrigger(anim, "show", true); }

void PanelAnimator::hide() { fireTrigger(anim, "hide", true); }

void PanelAnimator::disableGO() { gameObject().setActive(false); }

void PanelAnimator::disableAnimator() {
    if (auto* a = anim.get()) a->setEnabled(false);
}

PanelAnimator& addPopUpAnimation(engine::GameObject& panel, float holdSeconds, std::function<void()> onShown,
                                 std::function<void()> onHidden) {
    auto& controller = panel.addComponent<engine::Animator>();
    controller.unscaledTime = true;
    auto& animator = panel.addComponent<PanelAnimator>();
    animator.anim = controller;
    // The clip events capture this Ref and test it before calling back into the component.
    const engine::Ref<PanelAnimator> ref(animator);

    constexpr float kIn = 0.32f, kOut = 0.2f;
    AnimationClip idle("idle", 0);
    idle.scale(0, {1, 1});
    // With holdSeconds 1 the panel is full size at 0.32 s, holds until 1.32 s and is gone at 1.52
    // s; with 0 the clip ends at 0.32 s.
    AnimationClip showClip("show", holdSeconds > 0 ? kIn + holdSeconds + kOut : kIn);
    showClip.scale(0, {0.3f, 0.3f})
        .scale(0.2f, {1.08f, 1.08f}, KeyInterpolation::Smooth)
        .scale(kIn, {1, 1}, KeyInterpolation::Smooth);
    if (onShown) showClip.event(kIn, std::move(onShown));
    if (holdSeconds > 0) {
        // The repeated full-size key keeps the panel still during the hold; without it the shrink
        // would stretch from 0.32 s over the whole wait.
        showClip.scale(kIn + holdSeconds, {1, 1}).scale(showClip.length, {0.2f, 0.2f}, KeyInterpolation::Smooth);
        showClip.event(showClip.length, [ref] {
            if (ref) ref->disableGO();
        });
    } else {
        // A panel that stays up needs no more animation once grown, so its controller is switched
        // off.
        showClip.event(kIn, [ref] {
            if (ref) ref->disableAnimator();
        });
    }
    AnimationClip hideClip("hide", kOut);
    hideClip.scale(0, {1, 1}).scale(kOut, {0.2f, 0.2f}, KeyInterpolation::Smooth);
    if (onHidden) {
        // Replaces disableGO, so the object stays active unless the callback hides it.
        hideClip.event(kOut, std::move(onHidden));
    } else {
        hideClip.event(kOut, [ref] {
            if (ref) ref->disableGO();
        });
    }
    controller.addState("idle", std::move(idle));
    controller.addState("show", std::move(showClip));
    controller.addState("hide", std::move(hideClip));
    controller.addTransition("show", "show");
    controller.addTransition("hide", "hide");
    return animator;
}

void popUp(PanelAnimator& panel) {
    // The object comes first, because a finished hide or a timed show has left it inactive.
    panel.gameObject().setActive(true);
    panel.show();
}

void PanelAnimator::inspect(engine::Inspector& in) { in.field("anim", anim); }

}  // namespace game
