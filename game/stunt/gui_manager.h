#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class CameraEffectBeforeGame;
class MissionControl;
class PanelBuyItems;
class PlayerControlManager;
class ScoreEndGame;

// The stunt play screen: coin label, pre-launch panel (pose arrows, zoom, vehicle and character
// buttons), rest countdown, eject button, the magnet / flyer / double-score boosters, the pause
// menu, the rewarded-video offers, the level-trial offer and the end of a scored run.
class GUIManager : public engine::Component {
    ENGINE_COMPONENT("GUIManager")
public:
    static inline GUIManager* Instance = nullptr;

    // Keys that open and close the pause menu (pad buttons read as keys "Pad1 Start"...).
    static constexpr const char* kPauseKeys[5] = {"Escape", "Pad1 Start", "Pad1 Back", "Pad2 Start", "Pad2 Back"};
    static constexpr int kVideoCoins = 200;
    static constexpr int kRandomCoinsMin = 100, kRandomCoinsMax = 250;
    static constexpr float kFlyerSeconds = 5;
    static constexpr int kTryEvery = 2;  // the offer may come when more scored runs than this passed
    static constexpr int kRateAfter = 4;  // the rating prompt once more ended runs than this passed
    static constexpr const char* kPlayScene = "TEST";

    engine::Ref<engine::GameObject> panelUIGPL;
    engine::Ref<engine::UiText> txtCountdown;
    engine::Ref<PlayerControlManager> ControlManager;
    engine::Ref<engine::GameObject> goBtnEject;
    engine::Ref<engine::UiText> txtCoinmain;
    engine::Ref<MissionControl> missionControl;
    engine::Ref<engine::GameObject> pauseManager;  // the pause menu
    engine::Ref<ScoreEndGame> scoreEndGame;
    engine::Ref<engine::GameObject> btnWatchVideo, panelWatchVideo;
    engine::Ref<engine::UiText> textStatus;
    engine::Ref<engine::GameObject> statusVehicle;
    engine::Ref<engine::GameObject> btnPause, btnVehicle, btnZoomOn, btnDone, btnNext, btnPrev, bgGO, mission, btnCharacter;
    bool fake = false;
    engine::Ref<engine::GameObject> Hud;  // the not-enough-coins note
    engine::Ref<engine::GameObject> PanelTryMap;
    bool showTry = false;
    engine::Ref<engine::UiImage> imgMap;
    engine::Ref<engine::UiText> txtMapName;  // the offered level's identifier
    std::vector<engine::Sprite> imgMaps;  // one picture per level
    engine::Ref<engine::UiButton> btnRePlay, btnTomenu1, btnTomenu2;
    int time = 0;
    std::string st;  // the countdown text last shown
    engine::Ref<engine::GameObject> Joystick;
    engine::Ref<engine::UiButton> btnMagnet, btnFlyer, btnX2Reward;
    engine::Ref<engine::UiText> txtMagnet, txtFlyer, txtX2;
    engine::Ref<engine::GameObject> imgUsedX2;
    int typeItem = 0;
    engine::Ref<game::PanelBuyItems> PanelBuyItems;
    engine::Ref<engine::GameObject> PanelGift, PanelRate;  // shown when the scene has them
    bool GetGift = false;
    // The level catalogue the trial offer draws from: identifiers by level number.
    std::vector<std::string> keyNameMap;

    // The choice panels and the celebration belong to their own screens: they fill these hooks
    // when they are built. Without a vehicle panel the vehicle button steps through the vehicles,
    // without a character panel the character button steps through the characters.
    std::function<void()> openVehiclePanel, closeVehiclePanel, openCharacterPanel, closeCharacterPanel;
    std::function<int()> vehiclePanelStatus;  // entries that could be bought now
    std::function<void()> startFireworks, resetFireworks;

    void _PanelUIGPLStatus(bool show);
    void _Countdown(const std::string& text);
    void disable_txtCountdown();
    void _reset();
    void showButtonEject();
    void hideButtonEject();
    void OnEndGame();
    void showEndGame();
    void UpdateTextCoin();
    void SetTextCoin();
    void OnClick_Vehicle();
    void HideSelectVehicle();
    void OnClick_Character();
    void HideSelectCharacter();
    void ClickAgain();
    void ClickToMenu();
    void showPause();
    void hidePause();
    bool paused() const { return paused_; }
    void ShowInter();
    void ShowButtonWatchVideo(bool show);
    void showWatchVideo();
    void hideWatchVideo();
    void WatchVideo();
    void WatchVideoGetRandomCoin();
    void RandomMaptoTry();
    void WatchVideoToTryMap();
    void ClosePanelTry();
    void UseMagnet();
    void UseFlyer();
    void UseX2();
    void CheckItems();
    void AnimNotEnoughCoin();
    void refreshVehicleBadge();

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void payVideoCoins(int coins);
    void offerBooster(int type);
    engine::Coroutine flyerRun();
    engine::Coroutine freeCoinCountdown();
    engine::Coroutine afterRealSeconds(float seconds, std::function<void()> action);
    engine::Coroutine afterGameSeconds(float seconds, std::function<void()> action);
    bool paused_ = false;
    bool boostersAttached_ = false;
};

}  // namespace game
