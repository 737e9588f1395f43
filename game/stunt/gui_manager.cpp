/*
 * Runs the stunt play screen: it reacts to buttons and keys, and keeps labels, panels and saved
 * counts in step with the run. Run state such as playing, pause and the booster flags sits in
 * static BadLogic members, so it outlives this object and has to be set back at scene start, run
 * end and menu exit. Ending a run freezes game time, and ClickAgain or ClickToMenu releases it.
 * Delayed steps are coroutines, in real seconds where they must also run while the game is frozen.
 */
#include "game/stunt/gui_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"
#include "game/economy/boosters.h"
#include "game/economy/coin_manager.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/panel_buy_items.h"
#include "game/economy/saved_keys.h"
#include "game/economy/sound_script.h"
#include "game/services/cas_manager.h"
#include "game/stunt/mission_control.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/player_movement.h"
#include "game/stunt/score_end_game.h"
#include "game/stunt/slow_motion_manager.h"
#include "game/stunt/vehicles_manager.h"

namespace game {

namespace {

// An unset reference is skipped, so a scene may leave out widgets without the callers having to
// check.
void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setButtonShown(const engine::Ref<engine::UiButton>& b, bool on) {
    if (b) b->gameObject().setActive(on);
}

// The speed the run goes on at after a menu: what the slow-motion rules give, or normal speed in
// a scene without them.
void resumeSpeed() {
    // The slow-motion manager gets the say when it exists, because writing 1 here would override
    // the speed it wants for the run.
    if (SlowMotionManager::Instance) SlowMotionManager::Instance->applySpeed();
    else engine::Time::setTimeScale(1);
}

}  // namespace

// Only an empty Instance is claimed here, so a manager that is still registered keeps its place
// until this one's start() takes over.
void GUIManager::awake() {
    // Registered at creation: riders spawned in the same frame ask for it to tell play from intro.
    if (!Instance) Instance = this;
    CoinManager::GetCoin();
    UpdateTextCoin();
    BadLogic::playing = false;
    BadLogic::pause = false;
    fake = BadLogic::fake;
    // In fake mode the pre-launch widgets are hidden once, here; the code below does not show them
    // again.
    if (fake)
        for (auto* o : {&btnVehicle, &btnZoomOn, &btnDone, &btnNext, &btnPrev, &bgGO, &mission, &btnCharacter}) setActive(*o, false);
}

void GUIManager::onDestroy() {
    // The check matters when a newer manager has already registered: destroying the older one must
    // not clear the newer one's entry.
    if (Instance == this) Instance = nullptr;
}

void GUIManager::start() {
    Instance = this;
    _PanelUIGPLStatus(true);
    disable_txtCountdown();
    hideButtonEject();
    if (missionControl) missionControl->showMission();
    if (scoreEndGame) scoreEndGame->gameObject().setActive(false);
    // The badge hook is read when the second is over, not now, so a vehicle panel that fills
    // vehiclePanelStatus in the meantime is still counted.
    startCoroutine(afterRealSeconds(1, [this] { refreshVehicleBadge(); }));
    // This wait runs on game time, unlike the one above, so a pause in the first four seconds
    // delays the banner as well.
    startCoroutine(afterGameSeconds(4, [] {
        if (CASManager::Instance) CASManager::Instance->ShowBanner();
    }));
    RandomMaptoTry();
    // The saved remainder has to be loaded before freeCoinCountdown() starts below, as the
    // coroutine counts this field down and writes it back.
    time = readInt(keys::giftTime, 0);
    CheckItems();
    // The handlers are added to the buttons, not replaced, so a second pass through here would
    // make one click spend two boosters. The flag keeps it to one.
    if (!boostersAttached_) {
        boostersAttached_ = true;
        // The handlers hold a Ref instead of a bare this, and test it, because a button may
        // outlive this component.
        const engine::Ref<GUIManager> self(*this);
        if (btnMagnet) btnMagnet->addOnClick([self] {
                if (self) self->UseMagnet();
            });
        if (btnFlyer) btnFlyer->addOnClick([self] {
                if (self) self->UseFlyer();
            });
        if (btnX2Reward) btnX2Reward->addOnClick([self] {
                if (self) self->UseX2();
            });
    }
    BadLogic::x2 = false;
    startCoroutine(freeCoinCountdown());
    if (CASManager::Instance) CASManager::Instance->HideBanner();
}

void GUIManager::update() {
    // Unlike OnEndGame(), this key leaves the pause flag, the time scale, the boosters and the run
    // counters alone.
    if (engine::Input::getKeyDown("E")) {
        // E brings up the end screen and the mission result as they stand.
        showEndGame();
        if (missionControl) missionControl->ShowMissioEndgame();
    }
    for (const char* key : kPauseKeys) {
        if (!engine::Input::getKeyDown(key)) continue;
        if (paused_) hidePause();
        else showPause();
        // One toggle per frame: if Escape and Pad1 Start go down together, going on with the loop
        // would open the menu and close it at once.
        return;
    }
}

// Real time keeps running at time scale 0, which the offers shown after OnEndGame() depend on. The
// action is taken by value so that it lives in the coroutine's frame; a reference to the caller's
// temporary would dangle after the first suspension.
engine::Coroutine GUIManager::afterRealSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime{seconds};
    action();
}

// Stands still while the time scale is 0, so the delay measures play and not time spent in a menu.
engine::Coroutine GUIManager::afterGameSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds{seconds};
    action();
}

// ------------------------------------------------------------------ the run

void GUIManager::_PanelUIGPLStatus(bool show) { setActive(panelUIGPL, show); }

void GUIManager::_Countdown(const std::string& text) {
    if (!txtCountdown) return;
    if (!txtCountdown->enabled()) txtCountdown->setEnabled(true);
    txtCountdown->text = text;
    // The caller may send the same text repeatedly; the tick sounds only on a change. "3", "3",
    // "2" gives two ticks, provided st did not already hold "3".
    if (text != st) {
        st = text;
        if (SoundScript::Instance) SoundScript::Instance->PlayTick();
    }
}

void GUIManager::disable_txtCountdown() {
    if (txtCountdown) txtCountdown->setEnabled(false);
}

void GUIManager::_reset() {
    if (ControlManager) ControlManager->click_Reset(true);
}

void GUIManager::showButtonEject() { setActive(goBtnEject, true); }
void GUIManager::hideButtonEject() { setActive(goBtnEject, false); }

void GUIManager::UpdateTextCoin() {
    if (txtCoinmain) txtCoinmain->text = std::to_string(CoinManager::coin);
}

void GUIManager::SetTextCoin() {
    // The label is filled from CoinManager::coin when the 1.3 seconds are over, so several
    // payments close together all end on the latest total.
    startCoroutine(afterRealSeconds(1.3f, [this] { UpdateTextCoin(); }));
}

// Closes a run: boosters are cleared, the game is frozen, and the result is shown and scored. It
// then picks the buttons for a trial or a normal run and decides whether the trial offer or the
// rating prompt is due. The pause flag set here also keeps showPause() from opening the menu over
// the end screen.
void GUIManager::OnEndGame() {
    BadLogic::magnet = BadLogic::flyer = BadLogic::x2 = false;
    setActive(imgUsedX2, false);
    if (btnX2Reward) btnX2Reward->interactable = true;
    if (btnMagnet) btnMagnet->interactable = true;
    BadLogic::pause = true;
    engine::Time::setTimeScale(0);
    showEndGame();
    if (missionControl) missionControl->ShowMissioEndgame();
    if (startFireworks) startFireworks();
    if (ControlManager) ControlManager->_OnEndGame();
    setActive(btnPause, false);
    if (scoreEndGame) scoreEndGame->SetPointForCurrentLevel();
    // The flag is cleared as it is read, so that the next run counts as a normal one. Trials do
    // not advance countShowtry.
    if (BadLogic::trying) {
        BadLogic::trying = false;
        setButtonShown(btnRePlay, false);
        // A trial leads back to the menu only.
        setButtonShown(btnTomenu1, false);
        setButtonShown(btnTomenu2, true);
    } else {
        BadLogic::countShowtry += 1;
        setButtonShown(btnRePlay, true);
        if (btnRePlay) btnRePlay->interactable = true;
        setButtonShown(btnTomenu1, true);
        setButtonShown(btnTomenu2, false);
        // With kTryEvery at 2, counts 1 and 2 pass and the third normal run makes the offer. The
        // count goes back to 0 even when showTry is false and nothing is shown.
        if (BadLogic::countShowtry > kTryEvery) {
            BadLogic::countShowtry = 0;
            // Time scale is already 0 at this point, so a wait in game seconds would not end.
            if (showTry) startCoroutine(afterRealSeconds(1.5f, [this] { setActive(PanelTryMap, true); }));
        }
    }
    // Trials count here too. With kRateAfter at 4, the fifth ended run is the first that can bring
    // the prompt.
    BadLogic::countShowRate += 1;
    // The prompt comes once per installation; without a panel to show it waits for a screen that has one.
    if (BadLogic::countShowRate > kRateAfter && readInt(keys::showRate) == 0 && PanelRate) {
        // Saved before the panel appears, so closing the game while it is open still uses up the
        // one showing.
        writeAndSave(keys::showRate, 1);
        PanelRate->setActive(true);
    }
}

void GUIManager::showEndGame() {
    // GetGift is spent on showing, so one grant opens the gift panel once even if the end screen
    // is brought up again.
    if (GetGift) {
        GetGift = false;
        setActive(PanelGift, true);
    }
    if (scoreEndGame) scoreEndGame->SHOW();
}

// Undoes what OnEndGame() froze and hid: the run is reset first, then the end screen and trial
// offer close, and only then does time move again and the pause button return.
void GUIManager::ClickAgain() {
    if (CASManager::Instance) CASManager::Instance->HideBanner();
    if (ControlManager) ControlManager->click_Reset(true);
    if (missionControl) missionControl->resetsaukhiHoanthanh();
    if (scoreEndGame) scoreEndGame->gameObject().setActive(false);
    setActive(PanelTryMap, false);
    BadLogic::pause = false;
    resumeSpeed();
    if (resetFireworks) resetFireworks();
    setActive(btnPause, true);
    startCoroutine(afterRealSeconds(4, [] {
        if (CASManager::Instance) CASManager::Instance->ShowBanner();
    }));
}

void GUIManager::ClickToMenu() {
    ShowInter();
    BadLogic::trying = false;
    // Neither the end screen's nor the pause menu's stop outlives the scene.
    BadLogic::pause = false;
    engine::Time::setTimeScale(1);
    if (engine::SceneManager* sm = engine::SceneManager::current()) sm->loadScene(0);
}

// Every call raises the count, and the count is passed on so that the pacing is decided in
// CASManager. Leaving the pause menu and going to the main menu share this one count.
void GUIManager::ShowInter() {
    if (!ControlManager) return;
    ControlManager->countads += 1;
    CASManager::requestPacedInterstitial(ControlManager->countads);
}

// ------------------------------------------------------------------ pause

void GUIManager::showPause() {
    // The end screen and the offers hold the game already; the menu pauses only a live screen.
    if (paused_ || BadLogic::pause) return;
    // paused_ marks a stop made by this menu, while BadLogic::pause covers the end screen as well.
    // hidePause() tests paused_, so it cannot release a freeze that OnEndGame() made.
    paused_ = true;
    setActive(pauseManager, true);
    BadLogic::pause = true;
    engine::Time::setTimeScale(0);
}

void GUIManager::hidePause() {
    if (!paused_) return;
    paused_ = false;
    ShowInter();
    setActive(pauseManager, false);
    BadLogic::pause = false;
    resumeSpeed();
}

// ------------------------------------------------------------------ choice panels

void GUIManager::refreshVehicleBadge() {
    // Without the hook the count is 0 and the badge is hidden.
    const int n = vehiclePanelStatus ? vehiclePanelStatus() : 0;
    if (n > 0) {
        setActive(statusVehicle, true);
        if (textStatus) textStatus->text = std::to_string(n);
    } else {
        setActive(statusVehicle, false);
    }
}

void GUIManager::OnClick_Vehicle() {
    if (BadLogic::playing) return;
    if (openVehiclePanel) {
        openVehiclePanel();
        return;
    }
    // No vehicle panel in this build of the screen: step through none -> the eleven -> none.
    PlayerControlManager* control = ControlManager.get();
    VehiclesManager* vehicles = VehiclesManager::Instance;
    if (!control || !vehicles) return;
    const int count = static_cast<int>(std::size(VehiclesManager::kNames));
    if (!control->isVehicles) {
        vehicles->ChangeVehicle(VehiclesManager::kNames[0]);
    } else if (vehicles->indexVehicles + 1 < count) {
        // The index is checked before it is used: with eleven names, index 9 moves on to 10, while
        // index 10 fails the test and falls through to no vehicle.
        vehicles->ChangeVehicle(VehiclesManager::kNames[static_cast<std::size_t>(vehicles->indexVehicles + 1)]);
    } else {
        // The flag has to be off before the reset, so that the rider is set up again without a
        // vehicle.
        control->isVehicles = false;
        control->click_Reset(false);
    }
}

void GUIManager::HideSelectVehicle() {
    if (closeVehiclePanel) closeVehiclePanel();
    refreshVehicleBadge();
}

void GUIManager::OnClick_Character() {
    if (BadLogic::playing) return;
    if (openCharacterPanel) {
        openCharacterPanel();
        return;
    }
    // No character panel: step through the plain stick-man and the characters.
    const std::string id = readString(keys::currentChar);
    const int index = PlayerMovement::skinIndexOf(id);
    const int next = index + 1;
    // Past the last character the id becomes empty, which closes the cycle. With three ids, index
    // 1 leads to the third, and index 2 gives next = 3, which is not below the size.
    const std::string nextId = next < static_cast<int>(PlayerMovement::kCharacterIds.size())
                                   ? std::string(PlayerMovement::kCharacterIds[static_cast<std::size_t>(next)])
                                   : std::string();
    // Saved before the reset, so that a rider rebuilt by it can pick up the new choice.
    writeAndSave(keys::currentChar, nextId);
    if (ControlManager) ControlManager->click_Reset(false);
}

void GUIManager::HideSelectCharacter() {
    if (closeCharacterPanel) closeCharacterPanel();
}

// ------------------------------------------------------------------ videos and coins

void GUIManager::payVideoCoins(int coins) {
    CoinManager::pay(coins);
    if (EffectAddCoin::Instance) EffectAddCoin::Instance->showCoin(coins);
    CoinManager::GetCoin();
    SetTextCoin();
}

void GUIManager::ShowButtonWatchVideo(bool show) { setActive(btnWatchVideo, show); }

void GUIManager::showWatchVideo() { setActive(panelWatchVideo, true); }
void GUIManager::hideWatchVideo() { setActive(panelWatchVideo, false); }

void GUIManager::WatchVideo() {
    // The video may end after this screen is gone; the Ref is tested then, and the callback does
    // nothing if the manager no longer exists.
    CASManager::requestRewardedVideo([self = engine::Ref<GUIManager>(*this)] {
        if (self) self->payVideoCoins(kVideoCoins);
    });
}

void GUIManager::WatchVideoGetRandomCoin() {
    CASManager::requestRewardedVideo([self = engine::Ref<GUIManager>(*this)] {
        if (self) self->payVideoCoins(engine::Random::rangeInclusive(kRandomCoinsMin, kRandomCoinsMax));
    });
}

// Counts the gift timer down in real seconds, menus included, and saves each step so that a
// restart resumes near where it stopped. From 2 it saves 1, then 0, and ends; a start at 0 drops
// to -1 first and is brought back to 0.
engine::Coroutine GUIManager::freeCoinCountdown() {
    while (true) {
        co_await engine::WaitForSecondsRealtime{1};
        time -= 1;
        if (time <= 0) {
            time = 0;
            writeAndSave(keys::giftTime, 0);
            co_return;
        }
        writeAndSave(keys::giftTime, time);
    }
}

// Collects the positions of levels whose unlock flag reads 0 and draws one for the trial offer.
// Flags 1, 0, 0 give the list {1, 2}, so mapTrying becomes 1 or 2: a position in keyNameMap, not
// in the list.
void GUIManager::RandomMaptoTry() {
    std::vector<int> locked;
    for (std::size_t i = 0; i < keyNameMap.size(); ++i)
        if (readInt(unlockedKey(keyNameMap[i])) == 0) locked.push_back(static_cast<int>(i));
    showTry = !locked.empty();
    // Leaving here when all levels are unlocked also avoids drawing from an empty list;
    // OnEndGame() reads showTry and skips the offer.
    if (!showTry) return;
    BadLogic::mapTrying = locked[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(locked.size())))];
    const auto index = static_cast<std::size_t>(BadLogic::mapTrying);
    // imgMaps is filled separately from keyNameMap and may be shorter, in which case the picture
    // is left as it was.
    if (imgMap && index < imgMaps.size()) imgMap->sprite = imgMaps[index];
    if (txtMapName) txtMapName->text = keyNameMap[index];
}

void GUIManager::WatchVideoToTryMap() {
    CASManager::requestRewardedVideo([] {
        // The trial flag and level are set before the load because they are static and carry the
        // choice into the new scene. The callback touches no member, so it needs no Ref to this
        // screen.
        BadLogic::trying = true;
        BadLogic::nameMap = BadLogic::mapTrying;
        // The video ran over the end screen: the trial starts at normal speed.
        BadLogic::pause = false;
        engine::Time::setTimeScale(1);
        if (engine::SceneManager* sm = engine::SceneManager::current()) sm->loadScene(kPlayScene);
    });
}

void GUIManager::ClosePanelTry() { setActive(PanelTryMap, false); }

// ------------------------------------------------------------------ boosters

void GUIManager::CheckItems() {
    auto show = [](const engine::Ref<engine::UiText>& label, int type) {
        if (!label) return;
        const int n = boosterCount(type);
        // "AD" tells the player that a tap offers a video instead of using up a booster.
        label->text = n <= 0 ? "AD" : std::to_string(n);
    };
    show(txtMagnet, kBoosterMagnet);
    show(txtFlyer, kBoosterFlyer);
    show(txtX2, kBoosterX2);
}

void GUIManager::offerBooster(int type) {
    // Stored before the panel opens, so that the panel's offer can be matched to the booster that
    // was asked for.
    typeItem = type;
    if (PanelBuyItems) PanelBuyItems->WatchVideoToGetItems();
}

// With none in stock the tap turns into an offer and nothing else changes. Otherwise the effect is
// switched on, the button is locked until OnEndGame(), and one piece is taken from the saved
// stock.
void GUIManager::UseMagnet() {
    if (boosterCount(kBoosterMagnet) <= 0) return offerBooster(kBoosterMagnet);
    BadLogic::magnet = true;
    if (ControlManager && ControlManager->playerMovement) ControlManager->playerMovement->CheckMagnet();
    if (btnMagnet) btnMagnet->interactable = false;
    writeAndSave(keys::magnetNum, boosterCount(kBoosterMagnet) - 1);
    // Must follow the write, since the labels are read back from the stock: using the last one
    // saves 0 and the label turns to "AD".
    CheckItems();
}

void GUIManager::UseFlyer() {
    if (boosterCount(kBoosterFlyer) <= 0) return offerBooster(kBoosterFlyer);
    BadLogic::flyer = true;
    if (btnFlyer) btnFlyer->interactable = false;
    if (ControlManager && ControlManager->playerMovement) ControlManager->playerMovement->CheckFlyer();
    writeAndSave(keys::flyerNum, boosterCount(kBoosterFlyer) - 1);
    // The booster is spent on the tap, even if the run has not begun; flyerRun() handles the
    // flight, the label and the button.
    startCoroutine(flyerRun());
}

engine::Coroutine GUIManager::flyerRun() {
    // Armed before the launch, the flyer's five seconds start with the run.
    co_await engine::WaitUntil{[] { return BadLogic::playing; }};
    setActive(Joystick, true);
    PlayerControlManager* control = ControlManager.get();
    if (control && control->progressBar) control->progressBar->fillAmount = 0;
    // Reset is hidden during the flight and comes back when it ends.
    if (control) setActive(control->btnReset, false);
    co_await engine::WaitForSeconds{kFlyerSeconds};
    setActive(Joystick, false);
    BadLogic::flyer = false;
    if (btnFlyer) btnFlyer->interactable = true;
    // Fetched again because the control manager may have been destroyed during the wait, which
    // would leave the earlier pointer dangling.
    control = ControlManager.get();
    if (control) setActive(control->btnReset, true);
    CheckItems();
    // Called after the flag went off, as the counterpart of the call in UseFlyer() made with the
    // flag on.
    if (control && control->playerMovement) control->playerMovement->CheckFlyer();
}

// The doubling stays on until OnEndGame() clears the flag, hides the mark and unlocks the button;
// start() clears the flag too.
void GUIManager::UseX2() {
    if (boosterCount(kBoosterX2) <= 0) return offerBooster(kBoosterX2);
    BadLogic::x2 = true;
    setActive(imgUsedX2, true);
    if (btnX2Reward) btnX2Reward->interactable = false;
    writeAndSave(keys::x2Num, boosterCount(kBoosterX2) - 1);
    CheckItems();
}

void GUIManager::AnimNotEnoughCoin() {
    setActive(Hud, true);
    // Real seconds, so the note also goes away while the game is frozen.
    startCoroutine(afterRealSeconds(0.45f, [this] { setActive(Hud, false); }));
}

void GUIManager::inspect(engine::Inspector& in) {
    in.field("fake", fake);
    in.field("st", st);
    in.field("showTry", showTry);
    in.field("time", time);
    in.field("typeItem", typeItem);
    in.field("GetGift", GetGift);
    in.readOnly("paused", paused_);
    in.readOnly("countdownShown", txtCountdown && txtCountdown->enabled());
    in.readOnly("ejectShown", goBtnEject && goBtnEject->activeSelf());
    in.readOnly("tryOfferShown", PanelTryMap && PanelTryMap->activeSelf());
}

}  // namespace game
