/*
 * Drives the daily panel's animation through triggers, with a timed guard behind each show.
 * showDaily clears ishow, disableAnim sets it, and guard reads it after its wait to decide whether
 * the panel must be hidden.
 */
#include "game/menu/daily_anim.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/economy/animator_trigger.h"
#include "game/menu/daily_manager.h"
#include "game/menu/menu_pause.h"

namespace game {

void DailyAnim::awake() { adoptAnimator(*this, anim); }

void DailyAnim::showDaily() {
    gameObject().setActive(true);
    fireTrigger(anim, "show", true);
    ishow = false;
    // The guard runs on the manager when there is one: it must outlive a panel that went away.
    engine::Component& owner = DailyManager::Instance ? static_cast<engine::Component&>(*DailyManager::Instance) : *this;
    owner.startCoroutine(guard());
}

engine::Coroutine DailyAnim::guard() {
    // The Ref is tested after the wait, since the manager can keep this coroutine running after
    // the panel is destroyed.
    const engine::Ref<DailyAnim> self(*this);
    co_await engine::WaitForSecondsRealtime{kGuardSeconds};
    if (!self || self->ishow) co_return;
    resumeMenu();
    self->HideGO();
}

void DailyAnim::hideDaily() { fireTrigger(anim, "hide", true); }

void DailyAnim::disableAnim() { ishow = true; }

void DailyAnim::HideGO() { gameObject().setActive(false); }

void DailyAnim::inspect(engine::Inspector& in) {
    in.field("anim", anim);
    in.field("ishow", ishow);
}

}  // namespace game
