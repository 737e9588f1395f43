#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "platform/ads/ads_backend.h"

namespace engine {
class Scene;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace platform {

class HouseAds;

// The house back end's screen: banner, full-screen card and their controls, on a canvas of its
// own above every other. It also carries the back end's settings, so `--set HouseAdScreen.x=...`
// and tests can drive every path.
class HouseAdScreen : public engine::Component {
    ENGINE_COMPONENT("HouseAdScreen")
public:
    float fillRate = 1;             // share of loads that find an ad (0..1)
    float loadDelay = 0.5f;         // seconds of real time a load takes
    bool failToShow = false;        // every show fails
    float videoSeconds = 5;         // a rewarded video's length
    float interstitialSeconds = 2;  // before an interstitial can be closed

    void inspect(engine::Inspector& in) override;

private:
    friend class HouseAds;
    engine::Ref<engine::GameObject> banner_, card_, close_, skip_;
    engine::Ref<engine::UiText> bannerText_, cardTitle_, cardLine_, countdown_;
    engine::Ref<engine::UiRect> bannerRect_, saw_, runner_;
};

// Banners, interstitials and rewarded videos that promote the game itself, drawn by the game:
// a card with a short animated clip, a count-down and a close button. A rewarded video closed
// before its count-down ends pays nothing. Showing an ad starts loading the next of its kind.
// Everything runs in real time, so ads work while the game is paused at time scale 0.
class HouseAds final : public AdsBackend {
public:
    // Builds the screen in `scene`, kept across scene loads.
    explicit HouseAds(engine::Scene& scene);
    ~HouseAds() override;

    bool isReady(AdKind kind) const override;
    void load(AdKind kind) override;
    void show(AdKind kind) override;
    BannerView* bannerView(int size) override;
    void setReturnToAppAds(bool enabled) override { returnToAppAds_ = enabled; }
    bool isShowing() const override { return showing_.has_value(); }
    void poll() override;

    // The player's controls on the card (the close button, the "skip" of a finished video).
    void close();
    HouseAdScreen* screen() const { return screen_.get(); }
    bool returnToAppAds() const { return returnToAppAds_; }
    float remainingSeconds() const { return remaining_; }

private:
    class Banner;
    struct Slot {
        bool ready = false;
        bool loading = false;
        float wait = 0;  // seconds left of the load
    };
    Slot& slot(AdKind kind) { return slots_[kind == AdKind::Rewarded ? 1 : 0]; }
    const Slot& slot(AdKind kind) const { return slots_[kind == AdKind::Rewarded ? 1 : 0]; }
    bool drawFill();
    void queue(AdEvent e) { pending_.push_back(std::move(e)); }
    void layoutCard(AdKind kind);
    void animate(float dt);

    engine::Ref<HouseAdScreen> screen_;
    std::array<Slot, 2> slots_{};
    std::unique_ptr<Banner> banner_;
    std::optional<AdKind> showing_;
    float remaining_ = 0;  // of the count-down
    float clipTime_ = 0;
    bool completed_ = false;
    bool returnToAppAds_ = false;
    int promo_ = 0;
    int bannerPromo_ = -1;
    int countdownKey_ = -2;
    std::deque<AdEvent> pending_;
    std::deque<std::pair<BannerEventType, std::string>> pendingBanner_;
    std::minstd_rand fill_{20261224u};  // its own stream: ads never shift the game's draws
};

}  // namespace platform
