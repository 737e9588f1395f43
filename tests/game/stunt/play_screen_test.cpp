// The stunt play screen in scene "TEST": the level-trial offer's count, the end screen's point bar,
// the pause menu against the per-frame speed rules, the boosters and the screen's mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/boosters.h"
#include "game/economy/saved_keys.h"
#include "game/prefabs/stunt_level_prefab.h"
#include "game/services/cas_manager.h"
#include "game/stunt/camera_effect_before_game.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/map_manager.h"
#include "game/stunt/mission_control.h"
#include "game/stunt/mission_manager.h"
#include "game/stunt/score_end_game.h"
#include "game/stunt/score_manager.h"
#include "game/stunt/slow_motion_manager.h"
#include "game/stunt/stunt_props.h"
#include "platform/ads/house_ads.h"
#include "stunt_fixture.h"

namespace stunt_test {
namespace {

using game::BadLogic;
using game::GUIManager;
using game::MissionControl;
using game::ScoreEndGame;

// Helpers for driving the play screen without a player. The accessors read the Instance pointers
// anew on each call, because a second load() builds new objects; a reference kept across it would
// point at the old screen.
class PlayScreenTest : public StuntTest {
protected:
    GUIManager& gui() { return *GUIManager::Instance; }
    ScoreEndGame& end() { return *gui().scoreEndGame; }
    MissionControl& mission() { return *MissionControl::Instance; }
    // Frames until `s` seconds of real time have passed.
    void realSeconds(float s) {
        // Counts real time because the end screen and the pause set the time scale to 0, where a
        // wait in game time would not end. Whole frames are run, so the wait may overshoot by a
        // part of one.
        const double until = engine::Time::realtimeSinceStartup() + s;
        while (engine::Time::realtimeSinceStartup() < until) frames(1);
    }
    void tap(const char* key) {
        // The parameter hides the fixture's method of the same name, hence this->. Press and
        // release each get a frame of their own, so the screen sees the key go down and come up.
        this->key(key, true);
        frames(1);
        this->key(key, false);
        frames(1);
    }
    // A scored run's end as the rider reports it, with this much damage.
    void endRun(int damage) {
        // Set before OnEndGame so that the end screen works with this damage. Values below 300 add
        // no level points, which is why tests that want an unchanged bar pass 0.
        game::ScoreManager::Instance->curScore = damage;
        gui().OnEndGame();
    }
    void fastVideos() {
        // The cast is unchecked and relies on the manager in these tests being the house ads.
        auto* house = static_cast<platform::HouseAds*>(game::CASManager::Instance->manager());
        // No loading delay and a one-second video. Call this before watchVideo, whose wait is
        // measured for that length.
        house->screen()->loadDelay = 0;
        house->screen()->videoSeconds = 1;
        realSeconds(0.6f);
    }
    void watchVideo() {
        // Outlasts the one-second video by 0.2 s, so it has run to its end when it is closed. The
        // two frames after closing let the reward arrive.
        realSeconds(1.2f);
        static_cast<platform::HouseAds*>(game::CASManager::Instance->manager())->close();
        frames(2);
    }
    // A reference that is not set counts as not shown. Only the object's own active flag is read,
    // so a hidden parent makes no difference.
    bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(PlayScreenTest, TrialOfferComesEveryThirdScoredRunNotCountingTrials) {
    load();
    // The offer needs a locked level to try. Were everything unlocked, no run below could bring it
    // up.
    ASSERT_TRUE(gui().showTry) << "no level is unlocked in a fresh store";
    EXPECT_GE(BadLogic::mapTrying, 0);
    EXPECT_LT(BadLogic::mapTrying, game::stuntLevelCount());
    // Scored runs 1 to 7 with a trial between the fourth and the fifth.
    struct Run {
        bool trial;
        bool offer;
    };
    // The fifth entry is the trial, so the offers fall on the third and the sixth scored run,
    // which is the seventh entry. If the trial were counted too, the second offer would already
    // come at the sixth entry.
    const Run runs[] = {{false, false}, {false, false}, {false, true}, {false, false}, {true, false},
                        {false, false}, {false, true}};
    int n = 0;
    for (const Run& r : runs) {
        SCOPED_TRACE(++n);
        // Has to be set before the run ends: OnEndGame looks at it to tell a trial from a scored
        // run and has cleared it on return.
        BadLogic::trying = r.trial;
        endRun(0);
        EXPECT_FALSE(BadLogic::trying);
        EXPECT_EQ(shown(gui().btnRePlay->gameObject()), !r.trial) << "a trial has no replay";
        // The offer does not come up at once with the end screen, and game time may stand still
        // there, so the wait is in real time.
        realSeconds(1.6f);
        EXPECT_EQ(shown(gui().PanelTryMap), r.offer);
        gui().ClosePanelTry();
        gui().ClickAgain();
        frames(2);
    }
}

TEST_F(PlayScreenTest, NoTrialOfferOnceEveryLevelIsUnlocked) {
    // Written before load(), because the screen has already settled showTry when load() returns.
    for (int i = 0; i < game::stuntLevelCount(); ++i) game::writeAndSave(game::unlockedKey(game::stuntLevelInfo(i).id), 1);
    load();
    EXPECT_FALSE(gui().showTry);
    // Three scored runs are what would bring the first offer if a level were still locked.
    for (int i = 0; i < 3; ++i) {
        endRun(0);
        realSeconds(1.6f);
        gui().ClickAgain();
    }
    EXPECT_FALSE(shown(gui().PanelTryMap));
}

TEST_F(PlayScreenTest, LevelPointsNeedThreeHundredDamageAndStayUnstoredInATrial) {
    load();
    struct Case {
        int level, stored, damage;
        bool trial;
        int minGain, maxGain;
    };
    // The threshold is tried from both sides: 299 gives nothing, 300 gives the full gain. Damage
    // of 800 gains no more than 300, and points already stored are added to, so 40 becomes 150 to
    // 154. In a trial the stored 10 stays 10 at any damage.
    const Case cases[] = {
        {0, 0, 299, false, 0, 0},     {0, 0, 300, false, 110, 114},  {0, 40, 800, false, 110, 114},
        {5, 0, 300, false, 110, 134}, {0, 10, 5000, true, 0, 0},
    };
    // The distinct gains of forty draws at level 5. The range check alone would also pass for a
    // gain that never varies or that falls between the steps.
    std::set<int> seen;
    for (const Case& c : cases)
        for (int draw = 0; draw < 40; ++draw) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " damage " << c.damage);
            BadLogic::nameMap = c.level;
            BadLogic::trying = c.trial;
            // Put back before each draw, since the call adds to the stored points and the gains
            // would otherwise pile up over the forty draws.
            game::writeAndSave(game::levelKey(c.level), c.stored);
            game::ScoreManager::Instance->curScore = c.damage;
            end().SetPointForCurrentLevel();
            const int stored = game::readInt(game::levelKey(c.level));
            if (c.trial) {
                EXPECT_EQ(stored, c.stored);
                continue;
            }
            EXPECT_GE(stored - c.stored, c.minGain);
            EXPECT_LE(stored - c.stored, c.maxGain);
            if (c.level == 5 && c.damage == 300) seen.insert(stored - c.stored);
            EXPECT_EQ(end().txtTotalRewardPoint->text, "/" + std::to_string(end().goalOf(c.level)));
        }
    // Level 5 gains r x 6 + 110 for r from 0 to 4.
    EXPECT_EQ(seen, (std::set<int>{110, 116, 122, 128, 134}));
    // The last case leaves this static flag set, and it would outlive the loop.
    BadLogic::trying = false;
}

TEST_F(PlayScreenTest, FullPointBarPaysItsRewardOnceAndEmpties) {
    load();
    const int goal = end().goalOf(0), reward = end().rewardOf(0);
    ASSERT_GT(goal, 0);
    // Far above the goal: the claim still empties the bar to 0.
    game::writeAndSave(game::levelKey(0), goal + 500);
    game::CoinManager::coin = 0;
    // Zero damage adds no points, so the bar stays at goal + 500 while the run is closed as usual.
    endRun(0);
    // What the run itself paid, kept apart so that the reward can be checked as an exact
    // difference.
    const int runCoins = game::CoinManager::coin;
    EXPECT_TRUE(shown(end().gameObject()));
    // Lets the bar finish filling. It stops at 1 and the label shows the goal, although the store
    // holds 500 points more.
    realSeconds(3);
    EXPECT_FLOAT_EQ(end().imgCircle->fillAmount, 1);
    EXPECT_EQ(end().txtRewardPoint->text, std::to_string(goal));
    ASSERT_TRUE(end().Claim->interactable);
    EXPECT_TRUE(shown(end().btnLike)) << "a full bar asks for a like while none was given";

    end().Claim->click();
    EXPECT_EQ(game::CoinManager::coin, runCoins + reward);
    // The balance in memory and the one in the store must agree right after the claim, without
    // waiting for a later save.
    EXPECT_EQ(game::readInt(game::keys::coin), runCoins + reward);
    EXPECT_EQ(game::readInt(game::levelKey(0)), 0);
    EXPECT_EQ(gui().txtCoinmain->text, std::to_string(runCoins + reward));
    EXPECT_FALSE(end().Claim->interactable);
    // Calls the method directly, past the disabled button, so the method itself has to refuse when
    // the points are gone.
    end().ClaimCoinReward();  // a second press, by any path, pays nothing
    EXPECT_EQ(game::CoinManager::coin, runCoins + reward);
    EXPECT_TRUE(shown(end().AnimGetCoin));
    // The end screen stands at time scale 0. The claim lets time run for the coin animation and
    // then stops it again, as the check after the wait shows.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the coins fly while the bar empties";
    realSeconds(3);
    EXPECT_FLOAT_EQ(end().imgCircle->fillAmount, 0);
    EXPECT_FALSE(shown(end().AnimGetCoin));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);

    // The next run starts from an empty bar: one 300-point run does not fill it again.
    gui().ClickAgain();
    // The smallest damage that earns points, 110 to 114 of them at level 0. The checks therefore
    // hold only while that level's goal is above this gain.
    endRun(300);
    EXPECT_FALSE(end().Claim->interactable);
    EXPECT_LT(game::readInt(game::levelKey(0)), goal);
}

TEST_F(PlayScreenTest, PauseHoldsTheGameUntilResumedAtTheSlowMotionSpeed) {
    load();
    auto& slow = *game::SlowMotionManager::Instance;
    slow.realtimeCDOnHit = 30;  // slow motion outlasts the pause
    launch(47);
    frames(10);
    slow._SlowOnHit();
    frames(2);
    // The pause has to start from the slow speed. From normal speed the resume check further down
    // would say nothing about slow motion.
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), slow.timeSacleOnHit);

    tap("Escape");
    ASSERT_TRUE(gui().paused());
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_TRUE(shown(gui().pauseManager));
    const engine::Vec2 at = rider().rg2d->position();
    // Counted in frames because game time does not move here. The rider's position must then be
    // exactly equal, as not one physics step may have run.
    frames(60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the per-frame speed rules leave a paused game alone";
    EXPECT_EQ(rider().rg2d->position().x, at.x);
    EXPECT_EQ(rider().rg2d->position().y, at.y);

    tap("Escape");
    EXPECT_FALSE(gui().paused());
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), slow.timeSacleOnHit) << "resumed at the slow-motion speed, not 1";
    frames(5);
    EXPECT_NE(rider().rg2d->position().x, at.x);

    // The on-screen pause button and the menu's resume do the same; a pad's Start too.
    gui().btnPause->getComponent<engine::UiButton>()->click();
    // Pausing by button and resuming by pad shows that all these ways switch the same state.
    EXPECT_TRUE(gui().paused());
    tap("Pad1 Start");
    EXPECT_FALSE(gui().paused());
}

TEST_F(PlayScreenTest, PauseMenuResumesAtNormalSpeedWithoutSlowMotion) {
    load();
    launch(47);
    gui().btnPause->getComponent<engine::UiButton>()->click();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    frames(3);
    engine::GameObject* resume = gui().pauseManager->findDescendant("Card/btnResume");
    ASSERT_NE(resume, nullptr);
    resume->getComponent<engine::UiButton>()->click();
    EXPECT_FALSE(BadLogic::pause);
    // Compared with the manager's own normal speed and not with a literal 1, so retuning that
    // value does not break the test.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), game::SlowMotionManager::Instance->timeScale);
}

TEST_F(PlayScreenTest, PauseKeyDoesNothingOverTheEndScreen) {
    load();
    endRun(400);
    // BadLogic::pause is already true on the end screen, while paused() stands for the pause menu
    // alone. A key that simply switched the pause would clear the flag and set the game running
    // behind the end screen.
    tap("Escape");
    EXPECT_FALSE(gui().paused());
    EXPECT_FALSE(shown(gui().pauseManager));
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(PlayScreenTest, MenuLeavesForBuildIndexZeroAtNormalSpeed) {
    load();
    endRun(400);
    // Set after endRun, which clears it, so that the check below shows the menu button clearing it
    // as well.
    BadLogic::trying = true;
    gui().ClickToMenu();
    EXPECT_FALSE(BadLogic::trying);
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The scene change takes effect in the next frame, not inside the click.
    frames(1);
    EXPECT_EQ(eng.scenes().activeSceneBuildIndex(), 0);
}

// The banner the screen brings up after 4 s sits at the top centre, where the live score is read.
TEST_F(PlayScreenTest, TheBannerLeavesTheLiveAndBestScoresInSight) {
    engine::Camera::setScreen(1280, 720);
    load();
    // This is 270 frames, or 4.5 s at 60 frames a second, half a second past the banner's delay.
    frames(4 * 60 + 30);
    engine::GameObject* banner = nullptr;
    for (engine::GameObject* o : eng.scene().findAll("AdBanner", true)) banner = o;
    ASSERT_TRUE(banner && banner->activeInHierarchy()) << "the banner is up 4 s in";
    const auto box = [](const engine::UiRect& r) {
        // Starts inside out, so the first corner replaces all four values. Taking the extremes of
        // the corners gives an upright box, ordered left, low y, right, high y, whichever corner
        // comes first.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::Vec2 c : r.screenCorners()) {
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    const auto ad = box(*banner->getComponent<engine::UiRect>());
    for (const engine::UiText* label : {game::ScoreManager::Instance->txtScore.get(), game::ScoreManager::Instance->txtBestScore.get()}) {
        ASSERT_TRUE(label);
        const auto t = box(*label->gameObject().getComponent<engine::UiRect>());
        // Two boxes are apart when they are separated along at least one axis; touching edges
        // count as apart. With a banner from x 400 to 880 and a label from 20 to 200, 200 <= 400
        // already settles it, whatever their heights.
        const bool apart = t[2] <= ad[0] || ad[2] <= t[0] || t[3] <= ad[1] || ad[3] <= t[1];
        EXPECT_TRUE(apart) << label->gameObject().name() << " lies under the banner";
    }
}

// ------------------------------------------------------------------ boosters

TEST_F(PlayScreenTest, EmptyBoosterOffersAVideoThatGrantsOne) {
    load();
    fastVideos();
    // An empty booster shows this in place of its count.
    EXPECT_EQ(gui().txtMagnet->text, "AD");
    gui().btnMagnet->click();
    // Remembers which booster was asked for, so that the finished video grants the right one.
    // Nothing is switched on yet.
    EXPECT_EQ(gui().typeItem, game::kBoosterMagnet);
    EXPECT_FALSE(BadLogic::magnet);
    watchVideo();
    // The video adds one to the stock and does not use it. The player has to press the button
    // again, which is the next step.
    EXPECT_EQ(game::readInt(game::keys::magnetNum), 1);
    EXPECT_EQ(gui().txtMagnet->text, "1");

    gui().btnMagnet->click();
    EXPECT_TRUE(BadLogic::magnet);
    EXPECT_TRUE(rider().magnetCollider->enabled()) << "the field is on the live rider";
    EXPECT_FALSE(gui().btnMagnet->interactable);
    EXPECT_EQ(game::readInt(game::keys::magnetNum), 0);
    EXPECT_EQ(gui().txtMagnet->text, "AD");
    endRun(0);
    // The end of the run switches the field off and opens the button again, even though the stock
    // is now empty.
    EXPECT_FALSE(BadLogic::magnet);
    EXPECT_TRUE(gui().btnMagnet->interactable);
}

// A coin floating a few metres from the rider: inside the magnet's field it is gathered; without
// the booster it stays where the level put it.
TEST_F(PlayScreenTest, MagnetFieldGathersACoinNearTheRider) {
    for (bool magnet : {false, true}) {
        SCOPED_TRACE(magnet);
        // Written on both passes before load(), so the two runs differ in nothing but the press of
        // the button.
        game::writeAndSave(game::keys::magnetNum, 1);
        load();
        if (magnet) gui().btnMagnet->click();
        // Far enough above the rider that he does not touch the coin by himself, yet within the
        // field. The pass without the magnet proves the first half, the pass with it the second.
        const engine::Vec2 at = rider().rg2d->position() + engine::Vec2{0, 3.5f};
        const nlohmann::json params = {{"count", 1}, {"value", 5}};
        engine::GameObject& slot = eng.scene().createObject("Test coins");
        slot.transform().setPosition(engine::Vec3{at, 0});
        game::StuntProps::build("Coins", slot, game::DataNode(params, "test", "props[0]"));
        engine::GameObject* coin = slot.findDescendant("Coin 0");
        ASSERT_NE(coin, nullptr);
        game::CoinManager::coin = 0;
        // The rider is not launched, so only the field can bring the coin and the rider together.
        frames(150);
        EXPECT_EQ(game::CoinManager::coin, magnet ? 5 : 0);
        if (!magnet) {
            EXPECT_LT((coin->transform().position().xy() - at).length(), 0.01f);
        }
    }
}

TEST_F(PlayScreenTest, FlyerArmedBeforeTheLaunchRunsFiveSecondsFromIt) {
    game::writeAndSave(game::keys::flyerNum, 2);
    load();
    EXPECT_EQ(gui().txtFlyer->text, "2");
    gui().btnFlyer->click();
    EXPECT_TRUE(BadLogic::flyer);
    // The stock falls from 2 to 1 at the press, while the label still reads 2 until the flight is
    // over.
    EXPECT_EQ(game::readInt(game::keys::flyerNum), 1);
    EXPECT_EQ(gui().txtFlyer->text, "2") << "the label changes when the flight ends";
    // Two seconds at 60 frames a second: the time spent waiting for the launch must not use up the
    // flight.
    frames(120);
    EXPECT_TRUE(BadLogic::flyer) << "still armed before the launch";
    EXPECT_FALSE(shown(gui().Joystick));
    launch(47);
    frames(1);
    EXPECT_TRUE(shown(gui().Joystick));
    EXPECT_FALSE(control().btnReset->activeSelf());
    // The stick steers the head through the flight.
    input.injectStick(engine::StickSide::Left, {0, 1});
    frames(3);
    // The stick was held for three frames and each adds 0.1.
    EXPECT_NEAR(rider().smoothness, 0.3f, 1e-4f) << "three steps of steering";
    input.releaseStick(engine::StickSide::Left);
    // Read four frames after the launch, about 0.07 s at 60 frames a second, so the measured time
    // comes out slightly short of the full flight. The 0.1 s tolerance covers that, and the limit
    // of 10 s in the loop ends it if the flight does not.
    const float from = engine::Time::time();
    while (BadLogic::flyer && engine::Time::time() - from < 10) frames(1);
    EXPECT_NEAR(engine::Time::time() - from, game::GUIManager::kFlyerSeconds, 0.1f);
    EXPECT_FALSE(shown(gui().Joystick));
    EXPECT_TRUE(gui().btnFlyer->interactable);
    EXPECT_EQ(gui().txtFlyer->text, "1");
}

TEST_F(PlayScreenTest, DoubleScoreMarksTheRunAndIsClearedAtItsEnd) {
    game::writeAndSave(game::keys::x2Num, 1);
    load();
    gui().btnX2Reward->click();
    EXPECT_TRUE(BadLogic::x2);
    // The mark on the screen follows the flag: it appears at the press and goes when the run ends.
    EXPECT_TRUE(shown(gui().imgUsedX2));
    EXPECT_EQ(game::readInt(game::keys::x2Num), 0);
    EXPECT_EQ(gui().txtX2->text, "AD");
    endRun(0);
    EXPECT_FALSE(BadLogic::x2);
    EXPECT_FALSE(shown(gui().imgUsedX2));
    EXPECT_TRUE(gui().btnX2Reward->interactable);
}

// ------------------------------------------------------------------ missions

TEST_F(PlayScreenTest, EachMissionKindDrawsInItsRangesAndCountsItsOwnValue) {
    load();
    struct Kind {
        // Both ends of each range are included. The index equals the row's place in the table plus
        // one.
        int index, targetMin, targetMax, rewardMin, rewardMax;
        const char* before;
        const char* after;
        float expectAdded;  // from SetCurValue(2, 3, 4.25)
    };
    const Kind kinds[] = {{1, 10, 24, 50, 249, "BODY BREAKING ", " TIME!", 2},
                          {2, 8, 27, 60, 299, "ROLL ", " TIME!", 3},
                          {3, 8, 25, 100, 359, "FLY ", " SECONDS!", 4.25f}};
    std::set<int> drawnKinds;
    // Enough draws that all three kinds are expected to turn up; each draw is also checked against
    // the range of its own kind.
    for (int i = 0; i < 400; ++i) {
        mission().RefeshMission();
        const int k = mission().indexMission;
        // These two must stop the test and not just report, because k is used as an index into the
        // table right below.
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 3);
        drawnKinds.insert(k);
        const Kind& kind = kinds[k - 1];
        EXPECT_GE(mission().valueComplete, kind.targetMin);
        EXPECT_LE(mission().valueComplete, kind.targetMax);
        EXPECT_GE(mission().coinComplete, kind.rewardMin);
        EXPECT_LE(mission().coinComplete, kind.rewardMax);
        EXPECT_EQ(mission().infoMission, kind.before + std::to_string(mission().valueComplete) + kind.after);
        EXPECT_EQ(mission().status, "(0/" + std::to_string(mission().valueComplete) + ")");
        EXPECT_FLOAT_EQ(mission().curValue, 0);
        if (mission().valueComplete > 5) {
            // Each kind takes one argument and ignores the others: the first counts for kind 1,
            // the second for kind 2, the air time for kind 3. The largest, 4.25, stays below any
            // target above 5, so the mission remains open and its value can be read.
            mission().SetCurValue(2, 3, 4.25f);
            EXPECT_FLOAT_EQ(mission().curValue, kind.expectAdded);
            EXPECT_FALSE(mission().completed);
        }
    }
    EXPECT_EQ(drawnKinds.size(), 3u);
}

TEST_F(PlayScreenTest, MissionProgressRoundsHalvesToEvenAndPaysOnceWithoutCarryingOver) {
    load();
    struct Case {
        int target;
        std::vector<float> airTimes;
        bool completes;
    };
    // Halves go to the even neighbour: 3.0 + 4.5 = 7.5 becomes 8 and meets the target of 8, while
    // 4.0 + 4.5 = 8.5 also becomes 8 and misses 9. Rounding halves up would complete the second
    // case too.
    const Case cases[] = {
        {8, {3.0f, 4.5f}, true},    // 7.5 counts as 8
        {9, {4.0f, 4.5f}, false},   // 8.5 counts as 8
        {8, {20.0f}, true},         // an overshoot pays once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        mission().indexMission = MissionControl::kAir;
        mission().valueComplete = c.target;
        mission().coinComplete = 120;
        // The case that falls short leaves its 8.5 behind, which would otherwise count toward the
        // next target.
        mission().curValue = 0;
        game::CoinManager::coin = 0;
        for (float t : c.airTimes) mission().SetCurValue(0, 0, t);
        // The test does not reset this flag between cases, so the false expected after the first
        // case's true shows that each progress call sets it anew.
        EXPECT_EQ(mission().completed, c.completes);
        EXPECT_EQ(game::CoinManager::coin, c.completes ? 120 : 0);
        if (c.completes) {
            EXPECT_FLOAT_EQ(mission().curValue, 0) << "a fresh mission, the surplus dropped";
            EXPECT_TRUE(engine::Log::contains("Nhiem vu hoan thanh!"));
            EXPECT_EQ(mission().missionMan->txtInfoMission->color, mission().missionMan->colorCompleted);
        } else {
            EXPECT_TRUE(engine::Log::contains("Khong hoan thanh ==!"));
        }
    }
}

// A mission whose target a real run reaches: paid with the run's coins, shown as done on the end
// screen, replaced by the next one when the player plays again.
TEST_F(PlayScreenTest, MissionReachedByARunIsPaidAndReplacedOnPlayAgain) {
    load();
    // Fills in by hand what a draw would set. The target of 1 lies below the range of every drawn
    // mission, so a single run reaches it, and a later target other than 1 proves that a new
    // mission was drawn.
    mission().indexMission = MissionControl::kAir;
    mission().valueComplete = 1;
    mission().coinComplete = 77;
    mission().infoMission = "FLY 1 SECONDS!";
    game::CoinManager::coin = 0;
    launch(47);
    ASSERT_TRUE(runUntilEnd(3000));
    // A run that is not scored does not bring up the end screen, and the checks on payment below
    // would then mean nothing.
    ASSERT_TRUE(shown(end().gameObject())) << "a scored run";
    const auto& score = *game::ScoreManager::Instance;
    ASSERT_GE(score.AirTimeScore.times, 0.5f);
    EXPECT_TRUE(mission().completed);
    // The balance started at 0, so it must be exactly the run's coins plus the mission's 77, paid
    // once.
    EXPECT_EQ(game::CoinManager::coin, score.coinEarned + 77);
    game::MissionManager& box = *mission().missionMan;
    EXPECT_TRUE(box.gameObject().activeSelf()) << "the result is shown with the end screen";
    EXPECT_EQ(box.txtInfoMission->text, "FLY 1 SECONDS!") << "the finished mission stays until the next play";
    EXPECT_EQ(box.txtStatic->color, box.colorCompleted);

    end().gameObject().setActive(true);
    gui().btnRePlay->click();
    // Play again is what clears the finished mission, draws the next one and turns its text back
    // to white.
    EXPECT_FALSE(mission().completed);
    EXPECT_EQ(box.txtInfoMission->text, mission().infoMission);
    EXPECT_NE(mission().valueComplete, 1);
    EXPECT_EQ(box.txtInfoMission->color, engine::Color::white());
    EXPECT_FLOAT_EQ(mission().curValue, 0);
}

TEST_F(PlayScreenTest, LeavingTheScreenForgetsTheMission) {
    // A fixed seed keeps the missions drawn in this test the same from run to run.
    engine::Random::setSeed(7);
    load();
    mission().indexMission = MissionControl::kFlips;
    // Above the highest target a draw can give, 27, so 12 flips do not complete it, and a target
    // of at most 27 after the reload shows that this mission is gone.
    mission().valueComplete = 30;
    mission().SetCurValue(0, 12, 0);
    ASSERT_FLOAT_EQ(mission().curValue, 12);
    // Kept only to compare addresses; the object behind it belongs to the old screen and must not
    // be used after the second load().
    const MissionControl* first = &mission();
    load();
    ASSERT_NE(MissionControl::Instance, nullptr);
    EXPECT_NE(MissionControl::Instance, first);
    EXPECT_FLOAT_EQ(mission().curValue, 0);
    EXPECT_LE(mission().valueComplete, 27);
}

// ------------------------------------------------------------------ overview and levels

TEST_F(PlayScreenTest, OverviewGlidesOutToTheLevelFramingAndBack) {
    load(3);
    auto& zoom = *engine::Scene::current()->findObjectOfType<game::CameraEffectBeforeGame>();
    const game::StuntLevelInfo info = game::stuntLevelInfo(3);
    EXPECT_FLOAT_EQ(zoom.posZoomOut.x, info.overviewCenter.x);
    EXPECT_FLOAT_EQ(zoom.sizeCamOut, info.overviewSize);
    // Taken before the glide starts, as the size the camera has to return to exactly.
    const float size = zoom.cameraMain->orthographicSize;
    gui().btnZoomOn->getComponent<engine::UiButton>()->click();
    EXPECT_FALSE(shown(gui().panelUIGPL));
    EXPECT_FALSE(control().btnPlay->activeSelf());
    // The glide has no fixed length here. The button to go back marks its end, and after 600
    // frames the ASSERT reports a glide that did not arrive.
    for (int i = 0; i < 600 && !shown(gui().btnDone); ++i) frames(1);
    ASSERT_TRUE(shown(gui().btnDone));
    // The button appears once the camera is close to the centre, so a distance of up to half a
    // unit is accepted.
    EXPECT_LT((zoom.cameraMain->transform().position().xy() - info.overviewCenter).length(), 0.5f);
    gui().btnDone->getComponent<engine::UiButton>()->click();
    // The flag stays set until the camera is back, and only then do the play controls return.
    for (int i = 0; i < 600 && zoom.zoomIn; ++i) frames(1);
    EXPECT_FALSE(zoom.zoomIn);
    EXPECT_FLOAT_EQ(zoom.cameraMain->orthographicSize, size);
    EXPECT_TRUE(shown(gui().panelUIGPL));
    EXPECT_TRUE(control().btnPlay->activeSelf());
    EXPECT_TRUE(shown(gui().btnZoomOn)) << "the overview stays on offer";
}

// A suite of its own, so that the test below is repeated for each level while the tests above run
// once.
class EveryLevel : public PlayScreenTest, public testing::WithParamInterface<int> {};

// Each level builds with its launch points, and a rider launched at a full bar comes to rest and
// ends its run within a minute of game time.
TEST_P(EveryLevel, LoadsAndAFullBarRunEndsWithinAMinute) {
    const int level = GetParam();
    load(level);
    ASSERT_NE(game::MapManager::Instance, nullptr);
    EXPECT_EQ(game::MapManager::Instance->indexMap, level);
    ASSERT_GE(control().POSE.size(), 1u);
    ASSERT_NE(control().playerMovement, nullptr);
    launch(47);
    ASSERT_TRUE(BadLogic::playing);
    // The minute is counted in game time, so a slow machine does not shorten it. The loop ends at
    // the limit, and the check after it tells a finished run from one cut off.
    const float from = engine::Time::time();
    while (BadLogic::playing && engine::Time::time() - from < 60) frames(1);
    EXPECT_FALSE(BadLogic::playing) << "still running after " << engine::Time::time() - from << " s";
}

// The end of the range is excluded: levels 0 to 37 are run. The bound is a fixed number and has to
// follow the number of level files, since it is not read from stuntLevelCount().
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::Range(0, 38));

}  // namespace
}  // namespace stunt_test
