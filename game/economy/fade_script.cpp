/*
 * Fades an object by firing triggers on a controller whose clips key its alpha. addFadeAnimation
 * builds the controller with its three states and attaches the script; after that showFade and
 * hideFade do the work through fire. The hide clip switches the object off at its end, so each
 * cycle starts by switching it on again.
 */
#include "game/economy/fade_script.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/economy/animator_trigger.h"

namespace game {

void FadeScript::awake() { adoptAnimator(*this, anim); }

void FadeScript::fire(const char* trigger) {
    // Must precede the trigger, since a finished hide has left the object inactive.
    gameObject().setActive(true);
    fireTrigger(anim, trigger, false);
}

void FadeScript::showFade() { fire("show"); }
void FadeScript::hideFade() { fire("hide"); }

void FadeScript::DisableAnim() {
    if (auto* a = anim.get()) a->setEnabled(false);
}

FadeScript& addFadeAnimation(engine::GameObject& veil, float seconds) {
    auto& controller = veil.addComponent<engine::Animator>();
    // Keeps the fade moving while the time scale is 0.
    controller.unscaledTime = true;
    auto& fade = veil.addComponent<FadeScript>();
    fade.anim = controller;
    engine::AnimationClip clear("clear", 0);
    clear.alpha(0, 0);
    engine::AnimationClip in("show", seconds);
    in.alpha(0, 0).alpha(seconds, 1);
    engine::AnimationClip out("hide", seconds);
    out.alpha(0, 1).alpha(seconds, 0);
    // The clip holds a Ref and tests it, so the event does nothing once the veil is gone.
    out.event(seconds, [ref = engine::Ref<engine::GameObject>(veil)] {
        if (ref) ref->setActive(false);
    });
    controller.addState("clear", std::move(clear));
    controller.addState("show", std::move(in));
    controller.addState("hide", std::move(out));
    controller.addTransition("show", "show");
    controller.addTransition("hide", "hide");
    return fade;
}

void FadeScript::inspect(engine::Inspector& in) { in.field("anim", anim); }

}  // namespace game
