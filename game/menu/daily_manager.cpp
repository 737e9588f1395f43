/*
 * Moves a daily reward track on by calendar date, builds the panel that offers the reward, and
 * pays the extra reward after a rewarded video. start reads the saved count and date, lets advance
 * decide the step, saves the result and starts panelCheck, which draws the days and opens the
 * panel if today's is unclaimed. The buttons in btnGetCoin stand in day order, so dayCount - 1 is
 * the index of today's. Opening the panel pauses the menu and clickBackDaily lifts the pause,
 * while closing_ covers the time until the hide animation is over.
 */
#include "game/menu/daily_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/boosters.h"
#include "game/economy/coin_manager.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/panel_animator.h"
#include "game/economy/saved_keys.h"
#include "game/menu/button_get_coin_daily.h"
#include "game/menu/daily_anim.h"
#include "game/menu/menu_pause.h"
#include "game/menu/start_manager.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/services/cas_manager.h"
#include "platform/clock.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::UiRect;
using engine::Vec2;
namespace ui = engine::ui;
namespace mc = menu_colors;

void DailyManager::awake() { Instance = this; }

void DailyManager::onDestroy() {
    // Another manager may have taken Instance by now, and clearing it then would cut off the live
    // one.
    if (Instance == this) Instance = nullptr;
}

DailyManager::Step DailyManager::advance(int count, CalendarDay last, CalendarDay today) {
    // Count 6 goes on to 7, and 7 goes back to 1. Missed days cost nothing: with 3 March as the
    // last date, both 4 March and 20 March move count 2 to 3.
    if (today > last) return {count > 6 ? 1 : count + 1, today, true};
    // A stored count of 0 or less is lifted to 1, so that today() has a day to point at.
    return {count < 1 ? 1 : count, last, false};
}

void DailyManager::dailyReset() {
    write(keys::spin, 1);
    write(keys::videoRW4Gift, "");
    write(keys::videoRW5Gift, "");
    write(keys::currentVideoDailyRW, 1);
    for (int i = 1; i <= 5; ++i) write(videoRwNumberKey(i), 0);
    write(keys::videoRW5BoosterNumber, 0);
    for (int i = 1; i <= 5; ++i) write(videoRwKey(i), 0);
    write(keys::videoRWLeftToDay, 0);
    // The total runs on from day to day and is cleared by the first reset that finds it at 10 or
    // more: 9 stays 9, while 10 goes back to 0 together with its type.
    if (readInt(keys::videoRWLeftTotal) >= 10) {
        write(keys::videoRWLeftType, 0);
        write(keys::videoRWLeftTotal, 0);
    }
}

void DailyManager::start() {
    Instance = this;
    DayLate = readInt(keys::dayLate);
    dayCount = readInt(keys::dayCount);
    monthLate = readInt(keys::monthLate);
    yearLate = readInt(keys::yearLate);
    const std::tm now = platform::Clock::localNow();
    currentDay = now.tm_mday;
    // std::tm counts months from 0 and years from 1900, so both are shifted before they are
    // compared and saved.
    currentMonth = now.tm_mon + 1;
    currentYear = now.tm_year + 1900;
    const CalendarDay today{currentDay, currentMonth, currentYear};

    const bool first = StartManager::Instance && StartManager::Instance->firstTimePlayGame;
    if (first) {
        // A first run skips advance. StartManager::awake has saved a day, a month and count 1 but
        // no year, so with no year stored advance would see an older date and step the count to 2.
        DayLate = currentDay;
        monthLate = currentMonth;
        yearLate = currentYear;
        dayCount = 1;
        write(keys::spin, 1);
    } else {
        // Only a later date counts: a clock put back neither resets nor moves the track, so
        // nothing is granted twice when it comes forward again.
        const Step step = advance(dayCount, {DayLate, monthLate, yearLate}, today);
        if (step.dailyReset) dailyReset();
        dayCount = step.dayCount;
        DayLate = step.counted.day;
        monthLate = step.counted.month;
        yearLate = step.counted.year;
    }
    write(keys::dayLate, DayLate);
    write(keys::dayCount, dayCount);
    write(keys::monthLate, monthLate);
    write(keys::yearLate, yearLate);
    saveSettings();  // the reset and the count together

    startCoroutine(panelCheck());
    if (winDaily && winDaily->activeSelf() && !first && CASManager::Instance) CASManager::Instance->ShowBanner();
}

ButtonGetCoin_Daily* DailyManager::today() const {
    // dayCount comes from the saved settings, so it is checked against the list: with seven
    // buttons, 1 to 7 give a button, and 0 or 8 give nullptr.
    if (dayCount < 1 || dayCount > static_cast<int>(btnGetCoin.size())) return nullptr;
    return btnGetCoin[static_cast<std::size_t>(dayCount - 1)].get();
}

engine::Coroutine DailyManager::panelCheck() {
    co_await engine::WaitForSecondsRealtime{kPanelDelay};
    // The daily panel would cover the consent question, so it waits for the answer. With no
    // StartManager there is nothing to wait for.
    co_await engine::WaitUntil{[] { return !StartManager::Instance || !StartManager::Instance->consentPending(); }};
    for (std::size_t i = 0; i < btnGetCoin.size(); ++i)
        if (ButtonGetCoin_Daily* b = btnGetCoin[i].get()) {
            b->setUp();
            // Index i is day i + 1: with dayCount 3, only i = 2 is drawn as today.
            b->drawAs(static_cast<int>(i) + 1 == dayCount);
            b->readClaim();
            if (engine::GameObject* d = b->done.get()) d->setActive(b->coinGeted);
        }
    ButtonGetCoin_Daily* t = today();
    if (t && !t->coinGeted) {
        // Before the plain claim the video doubles every kind but the character, which it cannot.
        if (engine::UiButton* x2 = btnX2.get()) x2->interactable = t->dailyType != DailyType::character;
        if (winDaily) winDaily->setActive(true);
        // Cleared on opening, or panelOpen would still report the panel as closed after an earlier
        // close.
        closing_ = false;
        if (DailyAnim* a = dailyAnim.get()) a->showDaily();
        // A time scale of 0 does not hold up DailyAnim's guard, which waits in real time.
        pauseMenu(0);
    } else if (winDaily) {
        winDaily->setActive(false);
    }
}

bool DailyManager::panelOpen() const { return winDaily && winDaily->activeInHierarchy() && !closing_; }

void DailyManager::clickBackDaily() {
    // The panel object stays active until HideGO, yet panelOpen has to turn false at once, so that
    // Back and the hub's blocker stop counting it. The pause is lifted right away too, not at the
    // end of the animation.
    closing_ = true;
    if (DailyAnim* a = dailyAnim.get()) a->hideDaily();
    resumeMenu();
}

void DailyManager::X2Gift() {
    // The video can end after the menu is gone; the Ref tells the callback whether the manager
    // still exists.
    const engine::Ref<DailyManager> self(*this);
    CASManager::requestRewardedVideo([self] {
        if (self) self->SetX2Gift();
    });
}

void DailyManager::payTwice(ButtonGetCoin_Daily& b, int times) {
    // times is the number of portions still due. Day 2 holds 200 coins, so times 2 pays 400 and
    // times 1 pays 200.
    const int amount = b._coin * times;
    EffectAddCoin* overlay = EffectAddCoin::Instance;
    switch (b.dailyType) {
        case DailyType::coin:
            CoinManager::pay(amount);
            if (overlay) overlay->showCoin(b._coin);
            break;
        case DailyType::magnet:
        case DailyType::vane:
        case DailyType::x2: {
            // The DailyType value doubles as the booster's number (magnet 1, vane 2, x2 3), so
            // renumbering the enum would credit other boosters.
            addBooster(static_cast<int>(b.dailyType), amount);
            saveSettings();
            const int icon = b.dailyType == DailyType::magnet ? kIconMagnet
                             : b.dailyType == DailyType::vane ? kIconFlyer
                                                              : kIconX2;
            if (overlay) overlay->ShowItems(icon, b._coin);
            break;
        }
        case DailyType::character: break;  // a character cannot be had twice
    }
}

void DailyManager::SetX2Gift() {
    ButtonGetCoin_Daily* t = today();
    if (!t) return;
    if (t->dailyType == DailyType::character) {
        // Twice a character is once: the claim pays it rather than recording it with nothing paid.
        if (!t->coinGeted) t->onClickBtn();
    } else if (!t->coinGeted) {
        // The flag has to be up before onClickBtn runs; payTwice then pays both portions.
        X2FirstClick = true;
        t->onClickBtn();
        payTwice(*t, 2);
    } else {
        // The day was claimed earlier, so one further portion is added: another 200 for a 200 coin
        // day.
        payTwice(*t, 1);
    }
    // Stays off until panelCheck next opens the panel, so another tap cannot ask for one more
    // portion.
    if (engine::UiButton* x2 = btnX2.get()) x2->interactable = false;
    // Nothing is left to claim today.
    t->delay();
}

void DailyManager::resetAlldayly(const std::string& key) {
    // key is a day's title such as "DAY 1". That day keeps its claim, the claims of the others go
    // back to 0, and one save covers the whole loop.
    for (const auto& ref : btnGetCoin)
        if (ButtonGetCoin_Daily* b = ref.get(); b && b->day != key) write(dailyDayKey(b->day), 0);
    saveSettings();
}

void DailyManager::inspect(engine::Inspector& in) {
    in.field("winDaily", winDaily);
    in.field("dayCount", dayCount);
    in.field("DayLate", DayLate);
    in.field("monthLate", monthLate);
    in.field("yearLate", yearLate);
    in.field("currentDay", currentDay);
    in.field("currentMonth", currentMonth);
    in.field("currentYear", currentYear);
    in.field("btnX2", btnX2);
    in.field("X2FirstClick", X2FirstClick);
}

// ---------------------------------------------------------------- the panel

namespace {

// The amount is text because the button's coin field takes text. The table needs an entry for each
// of kDays: a missing one would leave day null, and dayButton builds strings from it.
struct DayReward {
    const char* day;
    DailyType type;
    const char* amount;
};
// Day 7 is the character until it is owned, then 500 coins.
constexpr DayReward kRewards[DailyManager::kDays] = {
    {"DAY 1", DailyType::coin, "100"},   {"DAY 2", DailyType::coin, "200"},
    {"DAY 3", DailyType::magnet, "1"},   {"DAY 4", DailyType::coin, "300"},
    {"DAY 5", DailyType::vane, "1"},     {"DAY 6", DailyType::x2, "1"},
    {"DAY 7", DailyType::character, "500"},
};

const Color kCardFill = Color::rgb(22, 27, 48);
const Color kOtherDay = Color::rgb(51, 65, 85);
const Color kToday = Color::rgb(249, 115, 22);
const Color kGold = Color::rgb(250, 204, 21);

// A card-shaped sprite of a day's size, in canvas units / 100.
Sprite dayCard(Vec2 size, Color fill, Color outline) {
    // Canvas units become sprite units here: a 164 x 164 day gives a 1.64 x 1.64 box.
    return Sprite::roundedBox(size * 0.01f, 0.18f, fill).outlined(0.05f, outline);
}

Sprite richmanIcon() {
    Sprite s;
    const Sprite figure = stickFigureSprite();
    for (engine::SpritePart p : figure.parts()) {
        p.color = kGold;
        p.tinted = false;
        s.add(std::move(p));
    }
    // Outlined before the hat is added, because the hat's parts bring their own gold outline of
    // 0.06, against 0.12 for the figure.
    s.outlined(0.12f, mc::ink);
    auto hat = [&](Vec2 size, Vec2 at) {
        s.add(engine::SpritePart::painted(engine::SpriteShape::Rectangle, size, at, mc::ink, 0, 0.06f, kGold));
    };
    hat({1.2f, 0.14f}, {0, kFigureHead.y + 0.42f});
    // The brim spans 0.35 to 0.49 above kFigureHead.y and the crown 0.45 to 1.07, so they overlap
    // by 0.04 and leave no gap.
    hat({0.72f, 0.62f}, {0, kFigureHead.y + 0.76f});
    return s;
}

Sprite coinPile() {
    Sprite s;
    const Sprite coin = itemIconSprites()[kIconCoin];
    // Two coins lie 0.9 apart at the same height, and a third sits 0.5 higher between them. Adding
    // the same offset to each part keeps a coin in one piece.
    for (Vec2 at : {Vec2{-0.45f, -0.25f}, Vec2{0.45f, -0.25f}, Vec2{0, 0.25f}})
        for (engine::SpritePart p : coin.parts()) {
            p.offset = p.offset + at;
            s.add(std::move(p));
        }
    return s;
}

Sprite rewardIcon(DailyType type) {
    const std::vector<Sprite> icons = itemIconSprites();
    switch (type) {
        case DailyType::coin: return icons[kIconCoin];
        case DailyType::magnet: return icons[kIconMagnet];
        case DailyType::vane: return icons[kIconFlyer];
        case DailyType::x2: return icons[kIconX2];
        case DailyType::character: return richmanIcon();
    }
    // Reached only by a value outside the enum; the coin icon is the fallback.
    return icons[kIconCoin];
}

ButtonGetCoin_Daily& dayButton(engine::Scene& s, GameObject& parent, const DayReward& r, Vec2 at, Vec2 size) {
    engine::UiButton& b = ui::button(s, std::string("Btn ") + r.day, parent, {0.5f, 0.5f}, at, size, Color::white(), "",
                                     nullptr);
    auto& day = b.gameObject().addComponent<ButtonGetCoin_Daily>();
    day.dailyType = r.type;
    day.day = r.day;
    day.coin = r.amount;
    day.btn = b;
    // The button's own image becomes the background, so this relies on ui::button putting a
    // UiImage on the button object itself.
    auto* bg = b.getComponent<engine::UiImage>();
    bg->outlineWidth = 0;  // the sprites carry their outline
    day.background = *bg;
    // A 164 x 164 day is not wide (164 against 246). Day 7, at 348 x 164, is wide and gets a
    // longer label and a larger picture.
    const bool wide = size.x > size.y * 1.5f;
    day.spriteday = dayCard(size, kOtherDay, mc::ink);
    day.spritetoday = dayCard(size, kToday, kGold);
    const Vec2 labelSize{wide ? 170.0f : 120.0f, 40};
    day.spriteDayText1 = dayCard(labelSize, kGold, mc::ink);
    day.spriteDayText2 = dayCard(labelSize, Color::rgb(30, 41, 59), mc::ink);
    day.spriteDayText3 = dayCard(labelSize, mc::purple, mc::ink);
    day.spriteCoin = rewardIcon(r.type);
    day.spriteCoinDay7 = coinPile();

    GameObject& o = b.gameObject();
    UiRect& label = ui::element(s, "ImgDay", o, {0.5f, 1}, {0, -26}, labelSize);
    day.imgday = label.gameObject().addComponent<engine::UiImage>();
    day.txtTitle = ui::label(ui::fill(s, "TxtTitle", label.gameObject()), r.day, 24, Color::white(), 3);
    day.imgCoin = ui::picture(ui::element(s, "ImgCoin", o, {0.5f, 0.5f}, {0, wide ? -4.0f : 2.0f}, wide ? Vec2{130, 80} : Vec2{70, 70}),
                              {}, false);
    day.txtCoin = ui::label(ui::element(s, "TxtCoin", o, {0.5f, 0}, {0, 30}, {size.x - 16, 40}), "", 30, Color::white(), 4);

    UiRect& block = ui::fill(s, "Block", o);
    ui::box(block, engine::UiShape::RoundedBox, Color{0.05f, 0.07f, 0.13f, 0.5f}, 0, 18).raycastTarget = false;
    day.block = block.gameObject();
    UiRect& done = ui::element(s, "Done", o, {1, 1}, {-18, -18}, {54, 54});
    ui::box(done, engine::UiShape::Ellipse, mc::green, 4).raycastTarget = false;
    UiRect& check = ui::element(s, "Check", done.gameObject(), {0.5f, 0.5f}, {0, 0}, {34, 34});
    check.gameObject().addComponent<engine::UiImage>().sprite =
        Sprite::polygon({{-0.5f, 0.05f}, {-0.28f, 0.27f}, {-0.1f, 0.06f}, {0.32f, 0.5f}, {0.54f, 0.28f}, {-0.1f, -0.4f}},
                        Color::white())
            .outlined(0.06f, mc::ink);
    day.done = done.gameObject();
    done.gameObject().setActive(false);
    // Runs after the children are built. Only the background takes taps, so the label, pictures,
    // block and mark lying over it cannot catch a tap meant for the button.
    for (engine::UiImage* i : o.getComponentsInChildren<engine::UiImage>(true)) i->raycastTarget = i == bg;
    return day;
}

}  // namespace

DailyManager& DailyManager::addToScene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    GameObject& managerObject = s.createObject("DailyManager");
    auto& manager = managerObject.addComponent<DailyManager>();

    // Canvas 45 lies over the hub's 30 and under the gift panel's 60 and the exit dialog's 70.
    GameObject& root = ui::canvas(s, "DailyReward", 45);
    UiRect& dim = ui::fill(s, "WinDaily", root);
    ui::box(dim, engine::UiShape::Rectangle, Color{0, 0, 0, 0.62f});
    GameObject& panel = dim.gameObject();
    UiRect& card = ui::element(s, "Card", panel, {0.5f, 0.5f}, {0, -10}, {800, 610});
    ui::box(card, engine::UiShape::RoundedBox, kCardFill, 7, 34);
    UiRect& head = ui::element(s, "Header", card.gameObject(), {0.5f, 1}, {0, -46}, {800, 92});
    ui::box(head, engine::UiShape::RoundedBox, mc::purple, 0, 34);
    ui::label(ui::fill(s, "Title", head.gameObject()), "DAILY REWARD", 52, kGold, 5);
    ui::label(ui::element(s, "Subtitle", card.gameObject(), {0.5f, 1}, {0, -116}, {760, 36}),
              "Play every day: the rewards grow to day 7!", 24, mc::cream, 0);

    constexpr Vec2 kDay{164, 164};
    constexpr float kGap = 20;
    for (int i = 0; i < kDays; ++i) {
        Vec2 at, size = kDay;
        if (i < 4) {
            // Columns are 184 apart (164 + 20) and centred on the card: -276, -92, 92 and 276.
            at = {(static_cast<float>(i) - 1.5f) * (kDay.x + kGap), 76};
        } else if (i < 6) {
            // Days 5 and 6 take the first two columns of the second row, -276 and -92.
            at = {(static_cast<float>(i - 4) - 1.5f) * (kDay.x + kGap), -106};
        } else {
            size = {kDay.x * 2 + kGap, kDay.y};
            // Day 7 fills the last two columns: 348 wide and centred on 184, it runs from 10 to
            // 358, the outer edges of days 3 and 4 above it.
            at = {(kDay.x + kGap) * 1.0f, -106};
        }
        manager.btnGetCoin.emplace_back(dayButton(s, card.gameObject(), kRewards[i], at, size));
    }

    const engine::Ref<DailyManager> ref(manager);
    engine::UiButton& x2 = ui::button(s, "BtnX2", card.gameObject(), {0.5f, 0}, {0, 52}, {330, 74}, mc::green, "", [ref] {
        if (ref) ref->X2Gift();
    });
    ui::picture(ui::element(s, "Video", x2.gameObject(), {0, 0.5f}, {52, 0}, {58, 46}), videoIcon(), false);
    ui::label(ui::element(s, "Text", x2.gameObject(), {0.5f, 0.5f}, {26, 0}, {230, 60}), "CLAIM x2", 34, Color::white(), 4);
    manager.btnX2 = x2;
    ui::button(s, "BtnCloseDaily", card.gameObject(), {1, 1}, {-12, -12}, {68, 68}, mc::red, "X", [ref] {
        if (ref) ref->clickBackDaily();
    });

    auto& anim = panel.addComponent<DailyAnim>();
    const engine::Ref<DailyAnim> animRef(anim);
    // The card pops; its hide ends by hiding the whole panel with the dim behind it.
    PanelAnimator& pop = addPopUpAnimation(
        card.gameObject(), 0,
        [animRef] {
            if (animRef) animRef->disableAnim();
        },
        [animRef] {
            if (animRef) animRef->HideGO();
        });
    // DailyAnim sits on the panel but fires its triggers on the card's animator, so only the card
    // moves while the dim stays still.
    anim.anim = pop.anim;
    manager.dailyAnim = anim;
    manager.winDaily = panel;
    // Hidden until panelCheck finds today's reward unclaimed.
    panel.setActive(false);
    return manager;
}

}  // namespace game
