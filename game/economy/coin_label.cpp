/*
 * Keeps a shared list of enabled labels so that a change of balance can redraw them all and a
 * flying coin can find its target. Each label remembers its slot in that list, which makes removal
 * constant-time at the price of the list's order.
 */
#include "game/economy/coin_label.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/boosters.h"
#include "game/economy/coin_manager.h"

namespace game {

void CoinLabel::awake() {
    if (auto* t = getComponent<engine::TextMesh>()) worldText_ = *t;
    if (auto* t = getComponent<engine::UiText>()) uiText_ = *t;
}

void CoinLabel::onEnable() {
    slot_ = live_.size();
    live_.push_back(this);
    redraw();
}

// When this label is itself the last, it is written over itself and the pop still removes it.
void CoinLabel::onDisable() {
    // Swap-remove; the moved label takes over this slot.
    CoinLabel* last = live_.back();
    live_[slot_] = last;
    last->slot_ = slot_;
    live_.pop_back();
}

engine::Vec3 CoinLabel::worldPosition() const {
    engine::Vec3 p = transform().position();
    // An interface label's rectangle lies on the screen, so its centre goes through the main
    // camera; without a rectangle or camera the transform's position stands.
    if (auto* text = uiText_.get())
        if (auto* rect = text->rect(); rect && engine::Camera::main())
            p = engine::Vec3{engine::Camera::main()->screenToWorldPoint(rect->screenCenter()), 0};
    p.z = 0;
    return p;
}

void CoinLabel::redraw() {
    const std::string text = std::to_string(CoinManager::coin);
    if (auto* t = worldText_.get()) t->text = text;
    if (auto* t = uiText_.get()) t->text = text;
}

void CoinLabel::redrawAll() {
    for (CoinLabel* label : live_) label->redraw();
}

CoinLabel* CoinLabel::first() {
    CoinLabel* best = nullptr;
    // Swap-remove shuffles the list, so the lowest serial decides, not the position.
    for (CoinLabel* label : live_)
        if (!best || label->serial() < best->serial()) best = label;
    return best;
}

// The balance and the booster counters, for the dump; --set writes them through (and saves), so
// a scripted run can start from any wallet.
void CoinLabel::inspect(engine::Inspector& in) {
    int balance = CoinManager::coin;
    in.field("coin", balance);
    // pay takes a difference, so an edit from 100 to 250 pays 150; it also saves and redraws.
    if (balance != CoinManager::coin) CoinManager::pay(static_cast<std::int64_t>(balance) - CoinManager::coin);
    for (int type : {kBoosterMagnet, kBoosterFlyer, kBoosterX2}) {
        const IntKey key = *boosterKey(type);
        int count = readInt(key);
        const int before = count;
        in.field(key.name.data(), count);
        if (count != before) writeAndSave(key, count < 0 ? 0 : count);
    }
}

}  // namespace game
