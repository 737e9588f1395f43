/*
 * Passes the game's ad requests to one back end and turns that back end's events into log lines,
 * reloads and rewards. start() builds the back end, subscribes to its events and asks for the
 * first ads; update() then polls it every frame. A show request displays an ad that is ready or
 * else starts loading one. A reward passes through shared state in three steps: the request stores
 * the action, Completed marks it as earned, and Closed runs it. Screens can use the static request
 * functions without checking that a manager exists.
 */
#include "game/services/cas_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/economy/bad_logic.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/saved_keys.h"
#include "game/services/user_type_manager.h"
#include "platform/ads/house_ads.h"

namespace game {

using platform::AdEventType;
using platform::AdKind;

void CASManager::start() {
    // A duplicate leaves before it builds a back end or asks for ads, so the first instance keeps
    // its banner and any pending reward.
    if (Instance && Instance != this) {
        scene().destroy(gameObject());
        return;
    }
    Instance = this;
    scene().dontDestroyOnLoad(gameObject());

    // The house back end has no partner networks, so there is no data-processing option to pass.
    manager_ = backendFactory ? backendFactory(scene()) : std::make_unique<platform::HouseAds>(scene());
    // Only a backendFactory that returns null leads to the failure text. The component then lives
    // on without a back end, and the null checks below turn its requests into no-ops.
    engine::Log::write(manager_ ? "Ads integration checked" : "Ads integration failed");
    if (manager_) {
        // Handlers are attached before the first load calls so that no early event is missed.
        // Capturing this is sound because the back end is a member and is destroyed with the
        // component.
        manager_->onAdEvent = [this](const platform::AdEvent& e) { onAdEvent(e); };
        manager_->onBannerEvent = [this](platform::BannerEventType t, const std::string& m) { onBannerEvent(t, m); };
    }
    CreateBanner(platform::kStandardBanner);
    // Mediation services load both kinds on their own once built; ours asks at once.
    LoadInterstitial();
    LoadRewardedAd();
}

void CASManager::update() {
    if (manager_) manager_->poll();
}

void CASManager::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------- banner

void CASManager::ShowBanner() {
    // Showing puts the banner back at the top centre, so a position set through SetBannerPosition
    // lasts only until the next ShowBanner.
    SetBannerPosition(platform::kBannerTopCenter);
    if (bannerView_) bannerView_->setActive(true);
}

void CASManager::HideBanner() {
    if (bannerView_) bannerView_->setActive(false);
}

void CASManager::LoadBanner() {
    if (bannerView_) bannerView_->load();
}

void CASManager::SetBannerPosition(int positionEnum) {
    if (bannerView_) bannerView_->setPosition(positionEnum);
}

void CASManager::CreateBanner(int size) {
    // The old view is hidden while its pointer is still held; once replaced, it could no longer be
    // reached from here. The pointer is borrowed from the back end and is never deleted here.
    // Without a back end it becomes null and the show call does nothing.
    HideBanner();
    bannerView_ = manager_ ? manager_->bannerView(size) : nullptr;
    ShowBanner();
}

// ---------------------------------------------------------------- interstitials and videos

bool CASManager::isInterstitialAdReady() const { return manager_ && manager_->isReady(AdKind::Interstitial); }

void CASManager::ShowInterstitial() {
    if (!manager_) return;
    // A request that finds no ad ready is not remembered: the ad loaded now waits for a later
    // call.
    if (isInterstitialAdReady()) manager_->show(AdKind::Interstitial);
    else LoadInterstitial();
}

void CASManager::LoadInterstitial() {
    if (manager_) manager_->load(AdKind::Interstitial);
}

bool CASManager::isRewardedAdReady() const { return manager_ && manager_->isReady(AdKind::Rewarded); }

void CASManager::ShowRewardedVideo(std::function<void()> cb) {
    // Readiness implies that manager_ exists, so show() needs no check of its own.
    if (isRewardedAdReady()) {
        callback = std::move(cb);
        // Cleared before each video; a flag left over from an earlier one would pay out for a
        // video closed early.
        userRewardEarned = false;
        manager_->show(AdKind::Rewarded);
        return;
    }
    if (EffectAddCoin::Instance) EffectAddCoin::Instance->ShowText("No ads ready");
    // The new action is dropped together with any older one, so a video loaded later cannot
    // trigger it.
    callback = nullptr;
    LoadRewardedAd();
}

void CASManager::LoadRewardedAd() {
    if (manager_) manager_->load(AdKind::Rewarded);
}

void CASManager::ChangeAppReturnState() {
    // The log names the state being switched to, because it runs before the flip: false logs
    // ENABLED and then becomes true.
    engine::Log::write(isAppReturnEnable ? "DISABLED" : "ENABLED");
    isAppReturnEnable = !isAppReturnEnable;
    if (manager_) manager_->setReturnToAppAds(isAppReturnEnable);
}

void CASManager::requestRewardedVideo(std::function<void()> cb) {
    if (Instance) return Instance->ShowRewardedVideo(std::move(cb));
    // With no live manager the action is discarded and never called.
    if (EffectAddCoin::Instance) EffectAddCoin::Instance->ShowText("No ads ready");
}

bool CASManager::requestPacedInterstitial(int& counter) {
    // A request that is not yet due returns here with no ad asked for.
    if (!interstitialDue(counter, UserTypeManager::current())) return false;
    if (Instance) {
        Instance->ShowInterstitial();
        // The count restarts only when a manager took the request. Without one the result is still
        // true, but the count is kept.
        counter = 0;
    }
    return true;
}

// ---------------------------------------------------------------- events (main thread)

void CASManager::onAdEvent(const platform::AdEvent& e) {
    if (e.kind == AdKind::Rewarded) onRewardedEvent(e);
    else onInterstitialEvent(e);
}

void CASManager::onRewardedEvent(const platform::AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded: engine::Log::write("RewardedAd Loaded"); break;
        case AdEventType::FailedToLoad:
            engine::Log::write(e.message);
            LoadRewardedAd();
            break;
        case AdEventType::Shown: break;
        case AdEventType::FailedToShow:
            // Screens pause the game while a video plays; a failed one must not leave it frozen.
            engine::Time::setTimeScale(1);
            BadLogic::pause = false;
            LoadRewardedAd();
            engine::Log::write("RewardAd Failed to show " + e.message);
            break;
        case AdEventType::Clicked: engine::Log::write("RewardAd Clicked"); break;
        case AdEventType::Impression: engine::Log::write("RewardAd Impression"); break;
        case AdEventType::Completed:
            userRewardEarned = true;
            // The new total is saved before the user type is worked out again, so a rule that
            // reads it sees this video: a stored 4 is already 5.
            writeAndSave(keys::watchVideoNum, readInt(keys::watchVideoNum) + 1);
            if (UserTypeManager::instance) UserTypeManager::instance->userType = UserTypeManager::CheckUserType();
            engine::Log::write("User reward earned");
            break;
        case AdEventType::Closed:
            // Closing without a Completed event first means the video was abandoned, so the stored
            // action does not run.
            if (!userRewardEarned) {
                engine::Log::write("User are not rewarded");
                break;
            }
            if (callback) {
                userRewardEarned = false;
                // The action is moved out and the member cleared before the call, so a reward that
                // requests another video can store its own action without having it wiped
                // afterwards. Clearing is explicit because a moved-from std::function has an
                // unspecified value.
                auto reward = std::move(callback);
                callback = nullptr;
                reward();
            }
            break;
    }
}

void CASManager::onInterstitialEvent(const platform::AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded: engine::Log::write("Interstitial Loaded"); break;
        case AdEventType::FailedToLoad:
            engine::Log::write(e.message);
            LoadInterstitial();
            break;
        case AdEventType::FailedToShow:
            engine::Log::write("Interstitial Failed To Show");
            LoadInterstitial();
            break;
        case AdEventType::Closed:
            engine::Log::write("Interstitial Close");
            // The next interstitial is requested as soon as this one closes, to have it ready for
            // a later request.
            LoadInterstitial();
            break;
        case AdEventType::Clicked: engine::Log::write("Interstitial Clicked"); break;
        case AdEventType::Impression: engine::Log::write("Recorded an Interstitial impression"); break;
        case AdEventType::Shown:
        case AdEventType::Completed: break;
    }
}

void CASManager::onBannerEvent(platform::BannerEventType type, const std::string& message) {
    switch (type) {
        case platform::BannerEventType::Loaded: engine::Log::write("Banner Ad Loaded"); break;
        case platform::BannerEventType::Failed:
            engine::Log::write("Banner Ad Failed with error: " + message);
            LoadBanner();
            break;
        case platform::BannerEventType::Impression: engine::Log::write("Recorded an banner impression"); break;
        case platform::BannerEventType::Clicked: engine::Log::write("Banner Ad clicked"); break;
    }
}

void CASManager::inspect(engine::Inspector& in) {
    in.field("isAppReturnEnable", isAppReturnEnable);
    in.field("userRewardEarned", userRewardEarned);
    // This and the showing flag below are local snapshots, so editing them in an inspector would
    // not change the ads.
    bool banner = bannerView_ && bannerView_->isVisible();
    in.field("bannerVisible", banner);
    bool showing = manager_ && manager_->isShowing();
    in.field("adShowing", showing);
}

}  // namespace game
