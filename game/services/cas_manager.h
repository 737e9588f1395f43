#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "platform/ads/ads_backend.h"

namespace engine {
class Scene;
}

namespace game {

// The game's only gateway to advertising: one banner, interstitials on request, and rewarded
// videos whose reward action runs only once a video was watched to its end and closed. The first
// instance lives across scene loads; later ones destroy themselves.
class CASManager : public engine::Component {
    ENGINE_COMPONENT("CASManager")
public:
    static inline CASManager* Instance = nullptr;
    // Builds the advertising back end; the house back end unless a test or platform puts another.
    using BackendFactory = std::function<std::unique_ptr<platform::AdsBackend>(engine::Scene&)>;
    static inline BackendFactory backendFactory;

    bool isAppReturnEnable = false;
    bool userRewardEarned = false;
    std::function<void()> callback;

    void ShowBanner();
    void HideBanner();
    void LoadBanner();
    void SetBannerPosition(int positionEnum);
    void SetBannerSize(int sizeID) { CreateBanner(sizeID); }
    void CreateBanner(int size);
    bool isInterstitialAdReady() const;
    void ShowInterstitial();
    void LoadInterstitial();
    bool isRewardedAdReady() const;
    void ShowRewardedVideo(std::function<void()> cb);
    void LoadRewardedAd();
    void ChangeAppReturnState();

    // A reward request from any screen: through the live manager, or "No ads ready" without one.
    static void requestRewardedVideo(std::function<void()> cb);
    // A paced interstitial request counted in `counter`; true when the rule let it show.
    static bool requestPacedInterstitial(int& counter);

    platform::AdsBackend* manager() const { return manager_.get(); }
    platform::BannerView* bannerView() const { return bannerView_; }

    void inspect(engine::Inspector& in) override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void onAdEvent(const platform::AdEvent& e);
    void onRewardedEvent(const platform::AdEvent& e);
    void onInterstitialEvent(const platform::AdEvent& e);
    void onBannerEvent(platform::BannerEventType type, const std::string& message);

    std::unique_ptr<platform::AdsBackend> manager_;
    platform::BannerView* bannerView_ = nullptr;
};

}  // namespace game
