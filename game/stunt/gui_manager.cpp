#include "game/stunt/gui_manager.h"

#include "engine/core/time.h"
#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_manager.h"
#include "game/economy/sound_script.h"
#include "game/stunt/hazards/firework_script.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/score_end_game.h"

namespace game {

void GUIManager::awake() {
    // Registered at creation: riders spawned in the same frame ask for it to tell play from intro.
    if (!Instance) Instance = this;
    CoinManager::GetCoin();
    UpdateTextCoin();
    BadLogic::playing = false;
    BadLogic::pause = false;
    fake = BadLogic::fake;
}

void GUIManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GUIManager::start() {
    Instance = this;
    _PanelUIGPLStatus(true);
    disable_txtCountdown();
    hideButtonEject();
    if (scoreEndGame) scoreEndGame->gameObject().setActive(false);
    BadLogic::x2 = false;
}

void GUIManager::_PanelUIGPLStatus(bool show) {
    if (panelUIGPL) panelUIGPL->setActive(show);
}

void GUIManager::_Countdown(const std::string& text) {
    if (!txtCountdown) return;
    if (!txtCountdown->enabled()) txtCountdown->setEnabled(true);
    txtCountdown->text = text;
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

void GUIManager::showButtonEject() {
    if (goBtnEject) goBtnEject->setActive(true);
}

void GUIManager::hideButtonEject() {
    if (goBtnEject) goBtnEject->setActive(false);
}

void GUIManager::UpdateTextCoin() {
    if (txtCoinmain) txtCoinmain->text = std::to_string(CoinManager::coin);
}

void GUIManager::OnEndGame() {
    BadLogic::magnet = BadLogic::flyer = BadLogic::x2 = false;
    BadLogic::pause = true;
    engine::Time::setTimeScale(0);
    if (scoreEndGame) scoreEndGame->SHOW();
    if (fireWork) fireWork->_Play();
    if (ControlManager) ControlManager->_OnEndGame();
    if (BadLogic::trying) BadLogic::trying = false;
    else BadLogic::countShowtry += 1;
    BadLogic::countShowRate += 1;
}

void GUIManager::ClickAgain() {
    if (ControlManager) ControlManager->click_Reset(true);
    if (scoreEndGame) scoreEndGame->gameObject().setActive(false);
    engine::Time::setTimeScale(1);
    BadLogic::pause = false;
    if (fireWork) fireWork->resetGO();
}

void GUIManager::inspect(engine::Inspector& in) {
    in.field("fake", fake);
    in.field("st", st);
    in.readOnly("countdownShown", txtCountdown && txtCountdown->enabled());
    in.readOnly("ejectShown", goBtnEject && goBtnEject->activeSelf());
}

}  // namespace game
