#pragma once
#include <functional>
#include <string>

namespace platform {

// Ad kinds in the mediation numbering the game uses.
enum class AdKind { Interstitial = 1, Rewarded = 2 };

enum class AdEventType { Loaded, FailedToLoad, Shown, FailedToShow, Clicked, Impression, Completed, Closed };
enum class BannerEventType { Loaded, Failed, Impression, Clicked };

struct AdEvent {
    AdKind kind = AdKind::Interstitial;
    AdEventType type = AdEventType::Loaded;
    std::string message;  // error text of failures
};

// Banner sizes and positions in the mediation numbering (size 1: the standard banner; position 0
// top centre ... 8 middle right).
inline constexpr int kStandardBanner = 1;
inline constexpr int kBannerTopCenter = 0;

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void setActive(bool visible) = 0;
    virtual void load() = 0;
    virtual void setPosition(int position) = 0;
    virtual bool isVisible() const = 0;
};

// What the game needs of an advertising mediation service. Events are delivered on the game's
// main thread, from poll(), which the owner calls once per frame; a back end built on a real SDK
// queues its callbacks and hands them over there.
class AdsBackend {
public:
    virtual ~AdsBackend() = default;

    virtual bool isReady(AdKind kind) const = 0;
    virtual void load(AdKind kind) = 0;
    virtual void show(AdKind kind) = 0;
    // The banner view of a size (the same view for the same size); nullptr when there is none.
    virtual BannerView* bannerView(int size) = 0;
    virtual void setReturnToAppAds(bool enabled) = 0;
    // Whether an ad covers the screen right now.
    virtual bool isShowing() const = 0;

    virtual void poll() = 0;

    std::function<void(const AdEvent&)> onAdEvent;
    std::function<void(BannerEventType, const std::string&)> onBannerEvent;

protected:
    void emit(const AdEvent& e) {
        if (onAdEvent) onAdEvent(e);
    }
    void emitBanner(BannerEventType type, const std::string& message = {}) {
        if (onBannerEvent) onBannerEvent(type, message);
    }
};

}  // namespace platform
