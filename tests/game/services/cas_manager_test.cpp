/*
 * Checks when CASManager pays for rewarded videos, how it paces interstitials and that its banner
 * survives a scene change, over a house back end whose timing, fill and failures the tests set. A
 * typical test passes an action to ShowRewardedVideo, lets time pass, closes the ad and runs
 * frames so the manager can react. Payment needs both a completed video and a stored action, and
 * several tests take away one of the two.
 */
#include "game/services/cas_manager.h"

#include <gtest/gtest.h>

#include "../economy/economy_fixture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_text.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/saved_keys.h"
#include "game/scenes/economy_objects.h"
#include "game/services/user_type_manager.h"
#include "platform/ads/house_ads.h"

namespace economy_test {
namespace {

using game::CASManager;
using platform::AdKind;

// A screen with rewards as the game builds it, over the house back end with instant loads and a
// one-second video.
class AdsTest : public EconomyTest {
protected:
    AdsTest() {
        game::addEconomyObjects(scene(), true);
        frames(1);
        manager = CASManager::Instance;
        // The cast is unchecked, so it holds only while the economy objects build the manager over
        // HouseAds.
        house = static_cast<platform::HouseAds*>(manager->manager());
        house->screen()->loadDelay = 0;
        house->screen()->videoSeconds = 1;
        seconds(0.6f);  // the loads asked at start-up
    }
    // The video lasts 1 s: waiting 1.2 s passes its end, while 0.3 s abandons it. The frames after
    // the close let the manager settle the reward before the caller checks it.
    void watch(bool toTheEnd) {
        seconds(toTheEnd ? 1.2f : 0.3f);
        house->close();
        frames(2);
    }
    CASManager* manager = nullptr;
    platform::HouseAds* house = nullptr;
};

TEST_F(AdsTest, RewardRunsOnlyAfterAVideoWatchedToItsEnd) {
    int paid = 0;
    ASSERT_TRUE(manager->isRewardedAdReady());
    manager->ShowRewardedVideo([&] { ++paid; });
    watch(true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(game::readInt(game::keys::watchVideoNum), 1);
    EXPECT_TRUE(engine::Log::contains("User reward earned"));
    // The flag must not outlive the payment, or it could make the abandoned video below look
    // earned.
    EXPECT_FALSE(manager->userRewardEarned);

    frames(2);  // the next video loaded while this one played
    ASSERT_TRUE(manager->isRewardedAdReady());
    manager->ShowRewardedVideo([&] { ++paid; });
    watch(false);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(engine::Log::contains("User are not rewarded"));
    EXPECT_EQ(game::readInt(game::keys::watchVideoNum), 1);
}

// Only one action is kept at a time, so the single video watched here pays the second caller and
// the first gets nothing.
TEST_F(AdsTest, ASecondRequestReplacesTheFirstCallersAction) {
    int first = 0, second = 0;
    manager->ShowRewardedVideo([&] { ++first; });
    frames(2);
    manager->ShowRewardedVideo([&] { ++second; });  // before the first video closes
    watch(true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, NoVideoReadyShowsANoteAndPaysNothingEvenWhenOneCompletesLater) {
    int first = 0, second = 0;
    manager->ShowRewardedVideo([&] { ++first; });
    // Set once the first video is already showing, so that one can still finish while the load
    // meant to follow it finds nothing.
    house->screen()->fillRate = 0;
    frames(3);
    manager->ShowRewardedVideo([&] { ++second; });  // the reload found nothing: no video ready
    // The refused request also dropped the first caller's action, which is why neither counter
    // moves later.
    EXPECT_FALSE(manager->callback);
    seconds(0.8f);
    EXPECT_EQ(game::EffectAddCoin::Instance->textContent->text, "No ads ready");
    // The first video still completes: the flag is set, but no action is left to run.
    watch(true);
    EXPECT_EQ(first + second, 0);
    EXPECT_TRUE(manager->userRewardEarned);
}

TEST_F(AdsTest, ShowFailureUnpausesTheGame) {
    // Paused by hand in both ways, by time scale and by flag, to show that the failure path undoes
    // both.
    engine::Time::setTimeScale(0);
    game::BadLogic::pause = true;
    house->screen()->failToShow = true;
    manager->ShowRewardedVideo([] {});
    frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(game::BadLogic::pause);
    EXPECT_TRUE(engine::Log::contains("RewardAd Failed to show The ad could not be shown"));
}

TEST_F(AdsTest, FourthCompletedVideoMakesThePlayerTypeOneAtOnce) {
    game::writeAndSave(game::keys::dayCount, 5);
    game::writeAndSave(game::keys::watchVideoNum, 3);
    ASSERT_NE(game::UserTypeManager::instance, nullptr);
    // With day count 5 and 3 videos watched the type is 3. The fourth video must change the stored
    // type to 1 without the test calling CheckUserType again.
    game::UserTypeManager::instance->userType = game::UserTypeManager::CheckUserType();
    EXPECT_EQ(game::UserTypeManager::instance->userType, 3);
    manager->ShowRewardedVideo([] {});
    watch(true);
    EXPECT_EQ(game::UserTypeManager::instance->userType, 1);
}

// Type 1 gets an interstitial on every third request, type 0 on every second and type 3 on each
// one.
TEST(InterstitialPacing, FollowsThePlayersAdType) {
    struct Row {
        int userType;
        const char* shows;  // per request, 1 = shown
    } rows[] = {{1, "001001001"}, {0, "010101010"}, {3, "111111111"}};
    for (const Row& r : rows) {
        int counter = 0;
        std::string got;
        for (int i = 0; i < 9; ++i) {
            // The loop never raises the counter itself, so interstitialDue has to advance it
            // through its argument. For type 1 the answers run 0, 0, 1, then the reset starts the
            // same three again.
            const bool due = game::interstitialDue(counter, r.userType);
            got += due ? '1' : '0';
            if (due) counter = 0;  // what the manager does once it shows one
        }
        EXPECT_EQ(got, r.shows) << "type " << r.userType;
    }
}

TEST_F(AdsTest, PacedRequestShowsAnInterstitialAndResetsTheCounter) {
    // Type 0 is due on every second request: the first only raises the counter to 1, the second
    // shows the ad and sets it back to 0.
    game::UserTypeManager::instance->userType = 0;
    int counter = 0;
    EXPECT_FALSE(CASManager::requestPacedInterstitial(counter));
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(CASManager::requestPacedInterstitial(counter));
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(house->isShowing());
    seconds(2.2f);  // an interstitial's close button comes after its count-down
    house->close();
    frames(2);
    EXPECT_TRUE(engine::Log::contains("Interstitial Close"));
}

TEST_F(AdsTest, ALaterManagerDestroysItselfAndTheFirstKeepsItsBanner) {
    ASSERT_TRUE(manager->bannerView());
    seconds(0.6f);
    EXPECT_TRUE(manager->bannerView()->isVisible());
    // The new scene brings a manager of its own, which has to give way to the one that survived
    // the load.
    eng.scenes().registerScene("Next", [](engine::Scene& s) { s.createObject("CASManager").addComponent<CASManager>(); });
    eng.scenes().loadScene("Next");
    frames(3);
    EXPECT_EQ(CASManager::Instance, manager);
    EXPECT_EQ(scene().findAll("CASManager", true).size(), 1u);
    EXPECT_TRUE(manager->bannerView()->isVisible());
    // Hiding through the first manager shows that it still controls the banner, not merely that
    // one is visible.
    manager->HideBanner();
    EXPECT_FALSE(manager->bannerView()->isVisible());
}

}  // namespace
}  // namespace economy_test
