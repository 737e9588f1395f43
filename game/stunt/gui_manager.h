#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

namespace game {

class PlayerControlManager;
class FireworkScript;
class ScoreEndGame;

// The stunt play screen as far as the launch and the run need it: the pre-launch panel, the rest
// countdown, the eject button, the coin label and the end of a scored run.
class GUIManager : public engine::Component {
    ENGINE_COMPONENT("GUIManager")
public:
    static inline GUIManager* Instance = nullptr;

    engine::Ref<engine::GameObject> panelUIGPL;
    engine::Ref<engine::UiText> txtCountdown;
    engine::Ref<PlayerControlManager> ControlManager;
    engine::Ref<engine::GameObject> goBtnEject;
    engine::Ref<engine::UiText> txtCoinmain;
    engine::Ref<ScoreEndGame> scoreEndGame;
    engine::Ref<FireworkScript> fireWork;
    bool fake = false;
    std::string st;  // the countdown text last shown

    void _PanelUIGPLStatus(bool show);
    void _Countdown(const std::string& text);
    void disable_txtCountdown();
    void _reset();
    void showButtonEject();
    void hideButtonEject();
    void OnEndGame();
    void UpdateTextCoin();
    void ClickAgain();
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
};

}  // namespace game
