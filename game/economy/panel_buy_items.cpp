/*
 * Sells a booster by two routes, coins or a rewarded video, which meet in GetItems: it grants the
 * booster, saves and has the owning screen redraw its counters. Close sets the game running again
 * and hides the panel.
 */
#include "game/economy/panel_buy_items.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"
#include "game/economy/boosters.h"
#include "game/economy/coin_manager.h"
#include "game/economy/panel_animator.h"
#include "game/services/cas_manager.h"

namespace game {

void PanelBuyItems::start() {
    const engine::Ref<PanelBuyItems> self(*this);
    if (auto* b = BtnBuyByCoin.get()) b->addOnClick([self] {
            if (self) self->BuyByCoin();
        });
    if (auto* b = BtnBuyByVideo.get()) b->addOnClick([self] {
            if (self) self->WatchVideoToGetItems();
        });
}

void PanelBuyItems::BuyByCoin() {
    // Nothing is granted unless charge returns true.
    if (CoinManager::charge(kPrice)) GetItems();
}

void PanelBuyItems::WatchVideoToGetItems() {
    CASManager::requestRewardedVideo([self = engine::Ref<PanelBuyItems>(*this)] {
        if (self) self->GetItems();
    });
}

void PanelBuyItems::GetItems() {
    // Asked at the moment of granting, so after a video it is the booster selected then; without
    // the callback the stored type is used.
    if (currentType) type = currentType();
    addBooster(type);  // an unknown type grants nothing; the save and the redraw happen anyway
    saveSettings();
    if (redrawItems) redrawItems();
}

void PanelBuyItems::Close() {
    // Play resumes at once, before any hide animation has finished.
    BadLogic::pause = false;
    engine::Time::setTimeScale(1);
    // A panel without an animator is simply switched off.
    if (auto* panel = getComponent<PanelAnimator>()) panel->hide();
    else gameObject().setActive(false);
}

void PanelBuyItems::inspect(engine::Inspector& in) {
    in.field("type", type);
    in.field("txtTitle", txtTitle);
    in.field("txtContent", txtContent);
}

}  // namespace game
