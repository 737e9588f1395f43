/*
 * Applies a screen's banner choice once at start: hiding is immediate, while showing runs in a
 * coroutine that can wait first.
 */
#include "game/services/banner_switch.h"

#include "game/services/cas_manager.h"

namespace game {

void BannerSwitch::start() {
    if (!show) {
        if (CASManager::Instance) CASManager::Instance->HideBanner();
        return;
    }
    startCoroutine(apply());
}

engine::Coroutine BannerSwitch::apply() {
    if (delay > 0) co_await engine::WaitForSecondsRealtime{delay};
    // The manager is looked up after the wait, since it may have come or gone meanwhile.
    if (CASManager::Instance) CASManager::Instance->ShowBanner();
}

void BannerSwitch::inspect(engine::Inspector& in) {
    in.field("show", show);
    in.field("delay", delay);
}

}  // namespace game
