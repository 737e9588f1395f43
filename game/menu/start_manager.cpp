/*
 * Runs the main menu hub: the first-run set-up, a timed coin gift, video offers, the panels over
 * the hub and the Back key. addToScene builds the menu and wires its buttons to one StartManager,
 * whose start launches the coroutines for the countdown, the offer, the name and the banner. On
 * each update the hub is shown or hidden and Back is handled, while lateUpdate matches the blocker
 * to the open panels. The gift goes round in a circle: countdown makes it claimable and ends, then
 * GetReward pays it and starts the next countdown. Its time and amount are kept in saved keys and
 * so outlast the scene.
 */
#include "game/menu/start_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/animator.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/battle/panel_go_battle.h"
#include "game/core/game_manager.h"
#include "game/core/menu_touch.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_label.h"
#include "game/economy/coin_manager.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/panel_animator.h"
#include "game/economy/saved_keys.h"
#include "game/menu/daily_manager.h"
#include "game/menu/menu_pause.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/scenes/economy_objects.h"
#include "game/services/cas_manager.h"
#include "platform/clock.h"
#include "platform/device.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::UiRect;
using engine::Vec2;
namespace ui = engine::ui;
namespace mc = menu_colors;

namespace {

StartManager::MapPanelBuilder& mapBuilder() {
    // A function-local static is built on first use, so a builder can be registered from start-up
    // code in any order. Until one is registered it is empty.
    static StartManager::MapPanelBuilder builder;
    return builder;
}

// 5 gives "05" and 42 gives "42". It expects 0 or more, because the zero goes in front of a minus
// sign as well.
std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The ready gift's label stands out from the count-down's white.
constexpr Color kClaimColor = Color::rgb(74, 222, 128);

}  // namespace

void StartManager::setMapPanelBuilder(MapPanelBuilder builder) { mapBuilder() = std::move(builder); }
const StartManager::MapPanelBuilder& StartManager::mapPanelBuilder() { return mapBuilder(); }

// ---------------------------------------------------------------- lifecycle

void StartManager::awake() {
    Instance = this;
    BadLogic::pause = false;
    BadLogic::clearBoosters();
    // Read before the key is set to 1 below. Afterwards the key no longer tells a first run, so
    // DailyManager::start goes by this flag.
    firstTimePlayGame = readInt(keys::firstTime) == 0;
    if (!firstTimePlayGame) {
        CoinManager::GetCoin();
        return;
    }
    const std::tm today = platform::Clock::localNow();
    write(keys::firstTime, 1);
    write(keys::dayLate, today.tm_mday);
    write(keys::monthLate, today.tm_mon + 1);
    write(keys::dayCount, 1);
    write(keys::lastday, platform::Clock::shortDate(today));
    // The live count and the saved key are set to the same amount; the labels are redrawn at the
    // end, once it stands.
    CoinManager::coin = kStartCoins;
    write(keys::coin, CoinManager::coin);
    // A character already stored is kept. An empty choice gets the starter, which also has to be
    // marked as unlocked to count as owned.
    if (readString(keys::currentChar).empty()) {
        write(keys::currentChar, kStartCharacter);
        write(unlockedKey(kStartCharacter), 1);
    }
    // One save for the whole set-up: each save waits for the disk.
    saveSettings();
    CoinLabel::redrawAll();
}

void StartManager::onDestroy() {
    // Only the registered manager clears Instance, so one that has replaced it stays reachable.
    if (Instance == this) Instance = nullptr;
    // A panel's freeze must not follow the player out of the menu.
    if (BadLogic::pause) resumeMenu();
}

void StartManager::start() {
    // The consent panel is found by its object name. With several matches the last one is kept;
    // with none, consent_ stays unset and consentPending answers false.
    for (engine::GameObject* o : scene().findAll("Gdp", true)) consent_ = *o;
    if (panelMap) panelMap->setActive(false);
    if (panelExit) panelExit->setActive(false);
    // A menu reached soon after launch starts the gift over, both amount and time; a return to the
    // menu later in the same run carries on with the stored values. This has to come before
    // ShowCoinRW and the read of giftTime below, which use the same keys.
    if (engine::Time::realtimeSinceStartup() < kFreshLaunchSeconds) {
        write(keys::countDownCoin, 0);
        write(keys::giftTime, kGiftSeconds);
        saveSettings();
    }
    ShowCoinRW();
    time = readInt(keys::giftTime);
    drawTime();
    startCoroutine(countdown());
    startCoroutine(panelCheck());
    startCoroutine(nameWait());
    const int videos = readInt(keys::videoMainMenuCount);
    // The badge shows from a count of 1 up. At 0 or below it is hidden, and the offer itself stays
    // in place.
    if (ImgCount) ImgCount->setActive(videos >= 1);
    if (videos >= 1 && txtCountVideo) txtCountVideo->text = std::to_string(videos);
    startCoroutine(bannerLater());
}

void StartManager::update() {
    // The hub steps aside while the duel's option screen is open.
    const Skirmish::GameManager* gm = Skirmish::GameManager::instance.get();
    // Canvases draw over the world, so the hub would hide the world-drawn consent question.
    const bool shown = !(gm && gm->CharCustomize) && !consentPending();
    // Only a change is acted on, so setActive and HideBanner are not called on every update.
    if (shown != hubShown_) {
        hubShown_ = shown;
        if (hub) hub->setActive(shown);
        if (coinHUD) coinHUD->setActive(shown);
        if (!shown && CASManager::Instance) CASManager::Instance->HideBanner();
    }
    if (engine::Input::getAnyKeyDown({"Escape", "Pad1 Back", "Pad2 Back", "Pad1 Start", "Pad2 Start"})) back();
}

void StartManager::lateUpdate() {
    const bool open = modalOpen();
    // Compared first, so setActive is called only when the blocker's state has to change.
    if (blocker && blocker->activeSelf() != open) blocker->setActive(open);
}

// With no consent panel nothing is pending, so the hub shows and the daily panel does not wait.
bool StartManager::consentPending() const { return consent_ && consent_->activeInHierarchy(); }

bool StartManager::modalOpen() const {
    const DailyManager* daily = DailyManager::Instance;
    // The daily panel is asked through panelOpen rather than by its active flag, so it stops
    // counting as soon as its hide begins and the blocker does not wait for the animation.
    if (daily && daily->panelOpen()) return true;
    for (const engine::GameObject* p : {panelExit.get(), panelGift.get(), panelMap.get()})
        if (p && p->activeInHierarchy()) return true;
    return false;
}

// Back (Escape, a pad's Back or Start): closes what is open, top first; on the bare hub it asks to quit.
void StartManager::back() {
    DailyManager* daily = DailyManager::Instance;
    panelGoBattle* battle = panelGoBattle::Instance;
    Skirmish::GameManager* gm = Skirmish::GameManager::instance.get();
    // One press closes one thing. With the exit dialog open over the daily panel, the first press
    // closes the dialog and the second the panel. The order of these tests is the order in which
    // they close.
    if (panelExit && panelExit->activeSelf()) exitNo();
    else if (daily && daily->panelOpen()) daily->clickBackDaily();
    else if (panelMap && panelMap->activeSelf()) clickbackMap();
    else if (battle && battle->thisPanel && battle->thisPanel->activeSelf()) battle->ClosePanel();
    else if (gm && gm->CharCustomize) menuPress(*gm, "", "home");
    else clickExit();
}

// ---------------------------------------------------------------- the timed coin gift

void StartManager::drawTime() {
    if (engine::UiText* t = txtTimeCountDown.get()) {
        // 180 gives "03:00" and 65 gives "01:05".
        t->text = twoDigits(time / 60) + ":" + twoDigits(time % 60);
        // White undoes the green of "Claim" when a new round starts.
        t->color = Color::white();
    }
}

void StartManager::ShowCoinRW() {
    const int next = readInt(keys::countDownCoin);
    // A stored 0 means no gift was taken since the last reset, so the first amount is kGiftStep.
    // GetReward applies the same rule, which keeps the label and the payment equal.
    if (engine::UiText* t = txtCoinReward.get()) t->text = "+" + std::to_string(next == 0 ? kGiftStep : next);
}

engine::Coroutine StartManager::countdown() {
    for (;;) {
        // Real time, so the count goes on while a panel holds the time scale at 0 or 0.002.
        co_await engine::WaitForSecondsRealtime{1};
        time -= 1;
        // Written each second without a save of its own, since a save waits for the disk. A menu
        // opened again later in the run picks the count up from this key.
        write(keys::giftTime, time);
        drawTime();
        // Tested with <= 0 rather than == 0, because a stored time of 0 has already become -1 at
        // the first tick.
        if (time <= 0) {
            if (engine::UiText* t = txtTimeCountDown.get()) {
                t->text = "Claim";
                t->color = kClaimColor;
            }
            if (engine::UiButton* b = btnCountDownReward.get()) b->interactable = true;
            if (GiftBoxClose) GiftBoxClose->setActive(false);
            if (GiftBoxOpen) {
                GiftBoxOpen->setActive(true);
                if (auto* a = GiftBoxOpen->getComponent<engine::Animator>()) a->play("wobble");
            }
            claimable_ = true;
            // The full time of the next round is stored at once, so a menu left without claiming
            // counts from kGiftSeconds again when it is reopened. The loop ends here and GetReward
            // starts the next one, so two countdowns do not run side by side.
            time = kGiftSeconds;
            writeAndSave(keys::giftTime, time);
            co_return;
        }
        if (engine::UiButton* b = btnCountDownReward.get()) b->interactable = false;
    }
}

void StartManager::GetReward() {
    // The button only answers at "Claim"; a call from elsewhere meanwhile pays nothing.
    if (!claimable_) return;
    // Cleared before anything is paid, so a second call stops at the test above.
    claimable_ = false;
    if (engine::UiButton* b = btnCountDownReward.get()) b->interactable = false;
    if (GiftBoxOpen) GiftBoxOpen->setActive(false);
    if (GiftBoxClose) GiftBoxClose->setActive(true);
    const int stored = readInt(keys::countDownCoin);
    // The gift grows by one step per claim: from a stored 0 it pays kGiftStep and stores 2 *
    // kGiftStep; the next claim pays that and stores 3 * kGiftStep.
    const int amount = stored == 0 ? kGiftStep : stored;
    writeAndSave(keys::countDownCoin, amount + kGiftStep);
    CoinManager::pay(amount);
    if (EffectAddCoin::Instance) EffectAddCoin::Instance->showCoin(amount);
    // Has to follow the store above to show the next amount. drawTime then replaces "Claim" with
    // the full time, which countdown has already put into time.
    ShowCoinRW();
    drawTime();
    startCoroutine(countdown());
}

// ---------------------------------------------------------------- panels and offers

engine::Coroutine StartManager::panelCheck() {
    co_await engine::WaitForSecondsRealtime{3};
    const double since = engine::Time::realtimeSinceStartup();
    // Shows the video offer once per run. A menu opened at 2 s is checked at 5 s and clears the
    // flag; one opened at 60 s is checked at 63 s, finds it clear, shows the panel and sets it.
    // Later visits then find 1, until an early check in another run clears it. Between 15 and 25 s
    // nothing happens.
    if (since < 15) writeAndSave(keys::showDailyVideo, 0);
    if (since > 25 && readInt(keys::showDailyVideo) == 0) {
        if (PanelDailyVideo) PanelDailyVideo->setActive(true);
        writeAndSave(keys::showDailyVideo, 1);
    }
}

engine::Coroutine StartManager::nameWait() {
    // The name may be stored at any moment, so this waits until the key is filled; the label keeps
    // the "GUEST" it was built with until then.
    co_await engine::WaitUntil{[] { return !readString(keys::userName).empty(); }};
    SetNameUser();
}

engine::Coroutine StartManager::bannerLater() {
    co_await engine::WaitForSeconds{3};
    // hubShown_ is tested after the wait, as the hub may have stepped aside during those three
    // seconds.
    if (CASManager::Instance && hubShown_) CASManager::Instance->ShowBanner();
}

void StartManager::SetNameUser() {
    // No leaderboard service is part of the game yet: the stored name is the name.
    if (engine::UiText* t = txtName.get()) t->text = readString(keys::userName);
}

void StartManager::clickPlay() {
    if (!panelMap) return showSoon(playButton_);
    panelMap->setActive(true);
    // A scale of 0.002 leaves the game almost still: one real second moves it on by 2 ms.
    // clickbackMap brings the scale back to 1.
    pauseMenu(0.002f);
}

void StartManager::clickbackMap() {
    if (panelMap) panelMap->setActive(false);
    resumeMenu();
}

void StartManager::clickBattle() {
    if (panelGoBattle::Instance) panelGoBattle::Instance->OpenPanel();
}

void StartManager::clickExit() {
    if (!panelExit) return;
    if (auto* pop = panelExit->getComponent<PanelAnimator>()) popUp(*pop);
    else panelExit->setActive(true);
}

void StartManager::exitNo() {
    if (panelExit) panelExit->setActive(false);
}

void StartManager::exitYes() {
    // Saved first, so that plain writes such as the gift's running time reach the disk before the
    // program ends.
    saveSettings();
    platform::Device::quit();
}

void StartManager::ProfileClick() {
    if (PanelProfile) PanelProfile->setActive(true);
    else showSoon(profileButton_);
}

void StartManager::ChangeNameClick() {
    if (PanelChangeName) PanelChangeName->setActive(true);
    else showSoon(nameButton_);
}

void StartManager::showSoon(const engine::Ref<UiRect>& near) {
    GameObject* note = soonNote.get();
    const UiRect* at = near.get();
    // Both the note and the element it belongs to are needed; without either the tap goes
    // unanswered.
    if (!note || !at) return;
    if (auto* rect = note->getComponent<UiRect>()) {
        // The note takes over the element's anchor first, so that the position set next counts
        // from the same corner.
        rect->setAnchor(at->anchorMin);
        // Half the element's height plus 30 puts the note below it. The profile is 92 high and
        // centred at -150, so the note lands at -226; being 48 high, it begins 6 under the card's
        // edge.
        rect->setAnchoredPosition(at->anchoredPosition + Vec2{0, -(at->size().y * 0.5f + 30)});
    }
    if (auto* pop = note->getComponent<PanelAnimator>()) popUp(*pop);
}

void StartManager::WatchVideo() { watchVideoForCoins(kVideoCoins); }

void StartManager::WatchVideoGetRandomCoin() {
    // The menu may be gone when the video ends; the Ref turns the callback into a no-op then.
    const engine::Ref<StartManager> self(*this);
    CASManager::requestRewardedVideo([self] {
        if (self) self->BonusRandom();
    });
}

void StartManager::BonusRandom() {
    const int amount = engine::Random::rangeInclusive(kRandomCoinsMin, kRandomCoinsMax);
    CoinManager::pay(amount);
    if (EffectAddCoin::Instance) EffectAddCoin::Instance->showCoin(amount);
    // Only a display: the offer stays and the count may go below zero.
    const int left = readInt(keys::videoMainMenuCount) - 1;
    writeAndSave(keys::videoMainMenuCount, left);
    if (ImgCount) ImgCount->setActive(left > 0);
    if (left > 0 && txtCountVideo) txtCountVideo->text = std::to_string(left);
}

void StartManager::SetGiftCoin(int coin) {
    // The amount waits here and is only displayed; it is paid when GetGift runs.
    giftcoin = coin;
    if (engine::UiText* t = txtGiftCoin.get()) t->text = "+" + std::to_string(coin);
}

void StartManager::PanelGift(int onoff) {
    // 1 shows the panel, any other value hides it.
    if (panelGift) panelGift->setActive(onoff == 1);
}

void StartManager::GetGift() {
    const int amount = giftcoin;
    // Zeroed before the payment, so a second call without a new SetGiftCoin pays 0.
    giftcoin = 0;
    CoinManager::pay(amount);
    if (EffectAddCoin::Instance) EffectAddCoin::Instance->showCoin(amount);
    ShowCoinRW();
    PanelGift(0);
}

// The counter's shake lives with the battle entry, the first purchase of the menu.
void StartManager::AnimNotEnoughCoin() {
    if (panelGoBattle::Instance) panelGoBattle::Instance->AnimNotEnoughCoin();
}

void StartManager::inspect(engine::Inspector& in) {
    in.field("firstTimePlayGame", firstTimePlayGame);
    in.field("time", time);
    in.field("giftcoin", giftcoin);
    // The inspector gets a copy, so the gift cannot be made claimable from there without the
    // countdown.
    bool claim = claimable_;
    in.readOnly("giftClaimable", claim);
    in.field("panelMap", panelMap);
    in.field("panelExit", panelExit);
    in.field("coinHUD", coinHUD);
    in.field("btnCountDownReward", btnCountDownReward);
    in.field("txtCoinReward", txtCoinReward);
    in.field("txtTimeCountDown", txtTimeCountDown);
    in.field("panelGift", panelGift);
    in.field("txtName", txtName);
    in.field("blocker", blocker);
}

// ---------------------------------------------------------------- the hub's pieces

namespace {

const Color kCard = Color::rgb(22, 27, 48, 230);
const Color kGold = Color::rgb(250, 204, 21);
// The menu camera's world: the blocker covers it in front of the title's buttons but behind the
// consent panel, which must stay answerable.
constexpr Vec2 kTitleWorld{12.8f, 7.2f};
constexpr float kBlockerZ = -1.5f;

engine::UiImage& image(engine::Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size,
                       Sprite sprite) {
    return ui::picture(ui::element(s, name, parent, anchor, at, size), std::move(sprite), false);
}

engine::UiText& text(engine::Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size,
                     const std::string& value, int fontSize, Color color = Color::white()) {
    return ui::label(ui::element(s, name, parent, anchor, at, size), value, fontSize, color, 4);
}

Sprite giftBox(bool open) {
    const Color red = mc::red, ink = mc::ink;
    Sprite s;
    if (open) {
        // Light bursting out of the opened box.
        const Sprite burst = Sprite::star(12, 1.8f, 1.1f, Color::rgb(253, 224, 71));
        // The light is added before the box, so that the box lies over it. The parts are copies,
        // each moved up by 0.2 to sit behind the opening.
        for (engine::SpritePart p : burst.parts()) {
            p.offset = p.offset + Vec2{0, 0.2f};
            p.tinted = false;
            s.add(std::move(p));
        }
    }
    auto part = [&](engine::SpriteShape shape, Vec2 size, Vec2 at, Color c, float rotation = 0) {
        engine::SpritePart p = engine::SpritePart::painted(shape, size, at, c, rotation, 0.06f, ink);
        p.tinted = false;
        s.add(p);
    };
    part(engine::SpriteShape::Rectangle, {1.0f, 0.7f}, {0, -0.3f}, red);
    part(engine::SpriteShape::Rectangle, {0.2f, 0.7f}, {0, -0.3f}, kGold);
    // Closed, the lid's lower edge is at -0.02 and the box ends at 0.05, so they overlap by 0.07.
    // Open, the lid is raised, moved to the left and tilted by 18, which uncovers the box.
    const Vec2 lid = open ? Vec2{-0.18f, 0.42f} : Vec2{0, 0.12f};
    const float tilt = open ? 18.0f : 0.0f;
    part(engine::SpriteShape::Rectangle, {1.16f, 0.28f}, lid, red, tilt);
    part(engine::SpriteShape::Rectangle, {0.22f, 0.28f}, lid, kGold, tilt);
    // The bow's two loops are placed from the lid's centre, so they follow it when it is raised.
    part(engine::SpriteShape::Circle, {0.3f, 0.3f}, lid + Vec2{-0.17f, 0.2f}, kGold);
    part(engine::SpriteShape::Circle, {0.3f, 0.3f}, lid + Vec2{0.17f, 0.2f}, kGold);
    return s;
}

Sprite avatarIcon() {
    // Outlined while the sprite is still the bare disc; the eyes and the mouth come later with
    // outline widths of their own.
    Sprite s = Sprite::circle(1, mc::blue).outlined(0.07f, mc::ink);
    for (float x : {-0.16f, 0.16f}) {
        engine::SpritePart eye = engine::SpritePart::painted(engine::SpriteShape::Circle, {0.2f, 0.24f}, {x, 0.08f},
                                                             Color::white(), 0, 0.04f, mc::ink);
        eye.tinted = false;
        s.add(eye);
    }
    engine::SpritePart smile = engine::SpritePart::painted(engine::SpriteShape::Capsule, {0.34f, 0.08f}, {0, -0.2f},
                                                           mc::ink, 0, 0, mc::ink);
    smile.tinted = false;
    s.add(smile);
    return s;
}

Sprite pencilIcon() {
    Sprite s = Sprite::capsule({0.22f, 0.9f}, mc::yellow).outlined(0.06f, mc::ink);
    // The body is 0.9 long and ends at -0.45, so a tip centred at -0.42 sits right at its lower
    // end.
    engine::SpritePart tip = engine::SpritePart::painted(engine::SpriteShape::Circle, {0.12f, 0.12f}, {0, -0.42f},
                                                         mc::ink, 0, 0, mc::ink);
    tip.tinted = false;
    s.add(tip);
    return s;
}

// A panel over the whole hub: a dim that swallows the taps around its card, and the card.
UiRect& modal(engine::Scene& s, GameObject& root, const std::string& name, Vec2 cardSize, Color header,
              const std::string& title, GameObject*& panelOut) {
    UiRect& dim = ui::fill(s, name, root);
    ui::box(dim, engine::UiShape::Rectangle, Color{0, 0, 0, 0.62f});
    UiRect& card = ui::element(s, "Card", dim.gameObject(), {0.5f, 0.5f}, {0, 0}, cardSize);
    ui::box(card, engine::UiShape::RoundedBox, Color::rgb(22, 27, 48), 7, 34);
    // The centre lies half the header's height under the card's top edge, 44 of 88, so the two
    // edges meet. Another height needs another offset.
    UiRect& head = ui::element(s, "Header", card.gameObject(), {0.5f, 1}, {0, -44}, {cardSize.x, 88});
    ui::box(head, engine::UiShape::RoundedBox, header, 0, 34);
    ui::label(ui::fill(s, "Title", head.gameObject()), title, 44, kGold, 5);
    // The dim goes out as the panel, the object to show and hide, while the card is returned as
    // the parent for the contents. Hiding the panel takes both away.
    panelOut = &dim.gameObject();
    return card;
}

}  // namespace

StartManager& StartManager::addToScene(engine::Scene& s) {
    GameObject& coins = addCoinHud(s, true);
    engine::Scene::BuildScope scope(s);
    GameObject& controller = s.createObject("StartManager");
    auto& m = controller.addComponent<StartManager>();
    const engine::Ref<StartManager> self(m);
    // Makes a button callback from a method. The callback holds a Ref, so one that outlives the
    // manager does nothing.
    auto call = [self](void (StartManager::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    m.coinHUD = coins;

    GameObject& root = ui::canvas(s, "MainMenu", 30);
    m.hub = root;

    // Left: the player's profile and name, the stunt levels.
    UiRect& profile = ui::element(s, "Profile", root, {0, 1}, {184, -150}, {320, 92});
    ui::box(profile, engine::UiShape::RoundedBox, kCard, 4, 46);
    engine::UiButton& avatar = ui::button(s, "BtnProfile", profile.gameObject(), {0, 0.5f}, {46, 0}, {80, 80},
                                          mc::blue, "", call(&StartManager::ProfileClick));
    avatar.getComponent<engine::UiImage>()->shape = engine::UiShape::Ellipse;
    m.Avatar = image(s, "Avatar", avatar.gameObject(), {0.5f, 0.5f}, {0, 0}, {70, 70}, avatarIcon());
    m.txtName = text(s, "TxtName", profile.gameObject(), {0.5f, 0.5f}, {6, 0}, {160, 50}, "GUEST", 28);
    m.txtName->alignment = engine::TextAnchor::MiddleLeft;
    engine::UiButton& name = ui::button(s, "BtnName", profile.gameObject(), {1, 0.5f}, {-40, 0}, {58, 58}, mc::slate, "",
                                        call(&StartManager::ChangeNameClick));
    image(s, "Pencil", name.gameObject(), {0.5f, 0.5f}, {0, 0}, {40, 40}, pencilIcon())
        .gameObject()
        .transform()
        .setLocalRotation(-40);
    // The profile's rectangle, not the avatar's, places the note under the card.
    m.profileButton_ = profile;
    m.nameButton_ = profile;

    engine::UiButton& play = ui::button(s, "BtnPlay", root, {0, 1}, {184, -286}, {320, 116}, mc::orange, "",
                                        call(&StartManager::clickPlay));
    text(s, "Title", play.gameObject(), {0.5f, 0.5f}, {0, 14}, {300, 60}, "STUNTS", 52);
    text(s, "Subtitle", play.gameObject(), {0.5f, 0.5f}, {0, -32}, {300, 30}, "CHOOSE A LEVEL", 22, mc::cream);
    m.playButton_ = *play.getComponent<UiRect>();

    // Right: the timed gift and the random-coin video offer.
    engine::UiButton& gift = ui::button(s, "BtnCountDownReward", root, {1, 1}, {-184, -150}, {320, 104}, kCard, "",
                                        call(&StartManager::ClickGetReward));
    // The gift starts locked; countdown unlocks it when the time runs out, and GetReward locks it
    // again.
    gift.interactable = false;
    gift.disabledColor = Color::white();  // a counting gift looks ready, only the label tells
    m.btnCountDownReward = gift;
    // The closed and the open box share one place on the button. The open one is switched off
    // below, and countdown and GetReward swap the two, so they are not shown together.
    m.GiftBoxClose = image(s, "GiftBoxClose", gift.gameObject(), {0, 0.5f}, {64, 2}, {96, 96}, giftBox(false)).gameObject();
    engine::UiImage& open = image(s, "GiftBoxOpen", gift.gameObject(), {0, 0.5f}, {64, 2}, {104, 104}, giftBox(true));
    engine::AnimationClip wobble("wobble", 0.8f, true);
    // The swing ends at the -7 it began with, so a repeat of the 0.8 s clip has no jump.
    wobble.rotation(0, -7, engine::KeyInterpolation::Smooth)
        .rotation(0.4f, 7, engine::KeyInterpolation::Smooth)
        .rotation(0.8f, -7, engine::KeyInterpolation::Smooth);
    auto& wobbler = open.gameObject().addComponent<engine::Animator>();
    // Unscaled, so the wobble goes on while a panel holds the time scale down.
    wobbler.unscaledTime = true;
    wobbler.addState("wobble", std::move(wobble));
    m.GiftBoxOpen = open.gameObject();
    open.gameObject().setActive(false);
    // This text and the time below it only fill the labels until start calls ShowCoinRW and
    // drawTime.
    m.txtCoinReward = text(s, "TxtCoinReward", gift.gameObject(), {0.5f, 0.5f}, {50, 20}, {200, 44}, "+100", 36, kGold);
    m.txtTimeCountDown = text(s, "TxtTimeCountDown", gift.gameObject(), {0.5f, 0.5f}, {50, -24}, {200, 40}, "03:00", 30);

    engine::UiButton& video = ui::button(s, "BtnVideoCoins", root, {1, 1}, {-184, -286}, {320, 104}, mc::green, "",
                                         call(&StartManager::WatchVideoGetRandomCoin));
    image(s, "Video", video.gameObject(), {0, 0.5f}, {64, 0}, {84, 66}, videoIcon());
    text(s, "Title", video.gameObject(), {0.5f, 0.5f}, {46, 16}, {210, 44}, "FREE COINS", 28);
    // Built from the constants BonusRandom draws between, so the range on the button stays true
    // when they are changed.
    text(s, "Subtitle", video.gameObject(), {0.5f, 0.5f}, {46, -24}, {210, 30},
         "+" + std::to_string(kRandomCoinsMin) + " TO " + std::to_string(kRandomCoinsMax), 22, kGold);
    // start hides the badge when the count is below 1. It lets taps through, so the corner of the
    // button under it still answers.
    UiRect& badge = ui::element(s, "ImgCount", video.gameObject(), {1, 1}, {-6, -6}, {50, 50});
    ui::box(badge, engine::UiShape::Ellipse, mc::red, 4).raycastTarget = false;
    m.txtCountVideo = ui::label(ui::fill(s, "TxtCountVideo", badge.gameObject()), "10", 24, Color::white(), 3);
    m.ImgCount = badge.gameObject();

    engine::UiButton& exit = ui::button(s, "BtnExit", root, {1, 1}, {-138, -36}, {96, 50}, mc::slate, "EXIT",
                                        call(&StartManager::clickExit));
    exit.gameObject().getComponentInChildren<engine::UiText>()->fontSize = 24;

    // The position given here is only a start, because showSoon moves the note under the element
    // it is called for. It takes no taps, so it cannot block what lies beneath.
    UiRect& note = ui::element(s, "SoonNote", root, {0, 1}, {0, 0}, {250, 48});
    ui::box(note, engine::UiShape::RoundedBox, mc::cream, 4, 24).raycastTarget = false;
    ui::label(ui::fill(s, "Text", note.gameObject()), "COMING SOON", 26, mc::ink);
    addPopUpAnimation(note.gameObject(), 1.2f);
    m.soonNote = note.gameObject();
    note.gameObject().setActive(false);

    // The exit dialog and the gift panel, each on a canvas over the hub.
    GameObject& exitRoot = ui::canvas(s, "PanelExit", 70);
    GameObject* exitPanel = nullptr;
    UiRect& exitCard = modal(s, exitRoot, "Panel", {580, 330}, mc::red, "LEAVE FLAILFALL?", exitPanel);
    text(s, "Text", exitCard.gameObject(), {0.5f, 0.5f}, {0, 40}, {520, 70},
         "Your coins and rewards are saved.\nCome back tomorrow for the next one!", 26, mc::cream);
    ui::button(s, "BtnExitNo", exitCard.gameObject(), {0.5f, 0}, {-130, 70}, {220, 84}, mc::green, "STAY",
               call(&StartManager::exitNo));
    ui::button(s, "BtnExitYes", exitCard.gameObject(), {0.5f, 0}, {130, 70}, {220, 84}, mc::red, "QUIT",
               call(&StartManager::exitYes));
    // The empty argument is the action at the end of the show, where nothing is needed. At the end
    // of the hide the whole panel goes, dim included, and not just the card that was animated.
    addPopUpAnimation(exitCard.gameObject(), 0, {}, [ref = engine::Ref<GameObject>(*exitPanel)] {
        if (ref) ref->setActive(false);
    });
    m.panelExit = *exitPanel;

    GameObject& giftRoot = ui::canvas(s, "PanelGift", 60);
    GameObject* giftPanel = nullptr;
    UiRect& giftCard = modal(s, giftRoot, "Panel", {520, 400}, mc::purple, "A GIFT FOR YOU", giftPanel);
    image(s, "Box", giftCard.gameObject(), {0.5f, 0.5f}, {-110, 0}, {150, 150}, giftBox(true));
    m.txtGiftCoin = text(s, "TxtGiftCoin", giftCard.gameObject(), {0.5f, 0.5f}, {80, 0}, {240, 80}, "+0", 60, kGold);
    ui::button(s, "BtnGetGift", giftCard.gameObject(), {0.5f, 0}, {0, 66}, {280, 84}, mc::green, "COLLECT",
               call(&StartManager::GetGift));
    m.panelGift = *giftPanel;
    // start hides the map and exit panels but not this one, so it has to be switched off here.
    giftPanel->setActive(false);

    GameObject& block = s.createObject("Hub Blocker");
    block.transform().setPosition(engine::Vec3{0, 0, kBlockerZ});
    block.addComponent<engine::BoxCollider2D>().setSize(kTitleWorld);
    // Off until lateUpdate finds a panel open.
    block.setActive(false);
    m.blocker = block;

    DailyManager::addToScene(s);
    // With no builder registered panelMap stays unset, and clickPlay then answers with the "COMING
    // SOON" note instead of a map.
    if (const MapPanelBuilder& builder = mapPanelBuilder()) m.panelMap = builder(s);
    return m;
}

}  // namespace game
