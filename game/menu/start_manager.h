#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {
class Scene;
class UiButton;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace game {

// The main menu hub: the first-launch set-up of saved progress, the timed coin gift, the video
// coin offers, the gift panel, the profile and name, the battle and level-choice entries, the exit
// dialog and the banner. It sits around the duel's title screen of the same scene and steps aside
// while the option screen is open.
class StartManager : public engine::Component {
    ENGINE_COMPONENT("StartManager")
public:
    static inline StartManager* Instance = nullptr;

    static constexpr int kStartCoins = 768;
    static constexpr const char* kStartCharacter = "GreenMan";
    static constexpr int kGiftSeconds = 180;
    static constexpr int kGiftStep = 100;
    static constexpr double kFreshLaunchSeconds = 10;
    static constexpr int kRandomCoinsMin = 100, kRandomCoinsMax = 250;

    // The level-choice panel of the stunt mode: a builder registered by that mode's menu code
    // puts its panel into the menu scene and returns it; until one is registered, the level
    // choice says it is coming soon.
    using MapPanelBuilder = std::function<engine::GameObject*(engine::Scene&)>;
    static void setMapPanelBuilder(MapPanelBuilder builder);
    static const MapPanelBuilder& mapPanelBuilder();

    bool firstTimePlayGame = false;
    int time = kGiftSeconds;
    int giftcoin = 0;

    engine::Ref<engine::GameObject> panelMap;
    engine::Ref<engine::GameObject> panelExit;
    engine::Ref<engine::GameObject> coinHUD;
    engine::Ref<engine::UiButton> btnCountDownReward;
    engine::Ref<engine::UiText> txtCoinReward;
    engine::Ref<engine::UiText> txtTimeCountDown;
    engine::Ref<engine::GameObject> GiftBoxClose;
    engine::Ref<engine::GameObject> GiftBoxOpen;
    engine::Ref<engine::GameObject> panelGift;
    engine::Ref<engine::UiText> txtGiftCoin;
    engine::Ref<engine::GameObject> ImgCount;
    engine::Ref<engine::UiText> txtCountVideo;
    engine::Ref<engine::UiImage> Avatar;
    engine::Ref<engine::UiText> txtName;
    engine::Ref<engine::GameObject> PanelProfile;
    engine::Ref<engine::GameObject> PanelChangeName;
    engine::Ref<engine::GameObject> PanelDailyVideo;
    // The hub's own pieces: shown with the title, hidden on the option screen.
    engine::Ref<engine::GameObject> hub;
    // Covers the title's world buttons while a hub panel is open over them.
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<engine::GameObject> soonNote;

    void clickPlay();
    void clickbackMap();
    void clickBattle();
    void clickExit();
    void exitNo();
    void exitYes();
    void ProfileClick();
    void ChangeNameClick();
    void WatchVideo();
    void WatchVideoGetRandomCoin();
    void BonusRandom();
    void ClickGetReward() { GetReward(); }
    void GetReward();
    void GetGift();
    void SetGiftCoin(int coin);
    void PanelGift(int onoff);
    void AnimNotEnoughCoin();
    void SetNameUser();
    void ShowCoinRW();

    bool giftClaimable() const { return claimable_; }
    // The duel's consent question is up: the hub makes way for it and the daily panel waits.
    bool consentPending() const;

    // The hub on the menu scene: its canvas, the exit dialog, the gift panel, the daily panel and
    // the controller.
    static StartManager& addToScene(engine::Scene& scene);

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    engine::Coroutine countdown();
    engine::Coroutine panelCheck();
    engine::Coroutine nameWait();
    engine::Coroutine bannerLater();
    void drawTime();
    void showSoon(const engine::Ref<engine::UiRect>& near);
    void back();
    bool modalOpen() const;

    bool claimable_ = false;
    bool hubShown_ = true;
    engine::Ref<engine::UiRect> playButton_, profileButton_, nameButton_;
    engine::Ref<engine::GameObject> consent_;
};

}  // namespace game
