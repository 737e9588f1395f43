/*
 * Prepares one day's reward button and pays its reward when clicked. setUp parses the amount and
 * picks the texts and pictures, readClaim loads the saved claim, and drawAs switches between
 * today's look and the others. A click saves the claim first, then either leaves payment to the
 * manager's video path or pays by dailyType.
 */
#include "game/menu/button_get_coin_daily.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/boosters.h"
#include "game/economy/coin_manager.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/saved_keys.h"
#include "game/menu/daily_manager.h"

namespace game {
namespace {

// Blank text gives an empty view; otherwise the result points into the caller's string, which must
// outlive it.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool dailyCharacterOwned() { return readInt(unlockedKey(ButtonGetCoin_Daily::kCharacterKey)) == 1; }

void ButtonGetCoin_Daily::awake() { setUp(); }

// Runs once however often it is called; a second pass would add another click handler to the
// button.
void ButtonGetCoin_Daily::setUp() {
    if (setUp_) return;
    setUp_ = true;
    // The handler holds a Ref and tests it at click time, in case this component has gone before
    // the button.
    const engine::Ref<ButtonGetCoin_Daily> self(*this);
    if (engine::UiButton* b = btn.get())
        b->addOnClick([self] {
            if (self) self->onClickBtn();
        });
    const std::string_view amount = trimmed(coin);
    const auto [end, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), _coin);
    // The end check refuses trailing text: "50x" parses as 50 but stops early, so the value has to
    // be reset to 0. A leading plus sign is refused too.
    if (ec != std::errc{} || end != amount.data() + amount.size() || amount.empty()) {
        // A content error: the day pays nothing rather than a guess.
        engine::Log::write("daily reward of " + day + ": '" + coin + "' is not a whole number");
        _coin = 0;
    }
    const bool day7 = day == kDay7;
    // Must precede the texts below: once the character is owned, day 7 becomes a coin reward and
    // shows the amount instead of the name.
    if (day7 && dailyCharacterOwned()) dailyType = DailyType::coin;
    if (engine::UiText* t = txtCoin.get())
        t->text = dailyType == DailyType::character ? kCharacterName : "+" + std::to_string(_coin);
    if (engine::UiText* t = txtTitle.get()) t->text = day;
    if (engine::UiImage* img = imgCoin.get())
        img->sprite = day7 && dailyCharacterOwned() && !spriteCoinDay7.empty() ? spriteCoinDay7 : spriteCoin;
}

void ButtonGetCoin_Daily::drawAs(bool today) {
    if (engine::GameObject* b = block.get()) b->setActive(!today);
    if (engine::UiImage* label = imgday.get())
        label->sprite = today ? spriteDayText1 : (day == kDay7 ? spriteDayText3 : spriteDayText2);
    if (engine::UiImage* bg = background.get()) bg->sprite = today ? spritetoday : spriteday;
}

void ButtonGetCoin_Daily::readClaim() { coinGeted = readInt(dailyDayKey(day)) == 1; }

// The claim is flagged and saved before anything is paid, so a repeated click, or a restart once
// readClaim has run, finds it taken.
void ButtonGetCoin_Daily::onClickBtn() {
    if (coinGeted) return;
    coinGeted = true;
    writeAndSave(dailyDayKey(day), 1);
    drawAs(false);
    if (engine::GameObject* d = done.get()) d->setActive(true);
    DailyManager* manager = DailyManager::Instance;
    if (manager) manager->resetAlldayly(day);
    // Leaves with the day already claimed but nothing paid here.
    if (manager && manager->X2FirstClick) return;  // the video pays

    EffectAddCoin* overlay = EffectAddCoin::Instance;
    switch (dailyType) {
        case DailyType::coin:
            CoinManager::pay(_coin);
            if (overlay) overlay->showCoin(_coin);
            break;
        case DailyType::magnet:
        case DailyType::vane:
        case DailyType::x2: {
            const int type = static_cast<int>(dailyType);  // the booster numbers match the kinds
            // For boosters the parsed amount is a number of items, not coins.
            addBooster(type, _coin);
            saveSettings();
            const int icon = dailyType == DailyType::magnet ? kIconMagnet : dailyType == DailyType::vane ? kIconFlyer : kIconX2;
            if (overlay) overlay->ShowItems(icon, _coin);
            break;
        }
        case DailyType::character:
            writeAndSave(unlockedKey(kCharacterKey), 1);
            if (overlay) overlay->ShowText("Unlock Richman Character");
            break;
    }
    // A character cannot be doubled, so the button is enabled only for coins and boosters.
    if (manager)
        if (engine::UiButton* x2 = manager->btnX2.get()) x2->interactable = dailyType != DailyType::character;
}

// The coroutine is started on the manager, not on this button, and nothing happens without one.
void ButtonGetCoin_Daily::delay() {
    if (DailyManager* manager = DailyManager::Instance) manager->startCoroutine(closeLater());
}

engine::Coroutine ButtonGetCoin_Daily::closeLater() {
    co_await engine::WaitForSecondsRealtime{0.5f};
    // Instance is looked up again because the manager may have gone during the half-second wait.
    if (DailyManager* manager = DailyManager::Instance) manager->clickBackDaily();
}

void ButtonGetCoin_Daily::inspect(engine::Inspector& in) {
    in.field("dailyType", dailyType);
    in.field("day", day);
    in.field("coin", coin);
    in.field("coinGeted", coinGeted);
    in.field("_coin", _coin);
    in.field("btn", btn);
    in.field("block", block);
    in.field("done", done);
}

}  // namespace game
