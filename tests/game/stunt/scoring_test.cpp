/*
 * Checks how a run's blows, air time, flips and breakages become points, result rows, coins and a
 * stored best score, and how a hit slows the game down. One test calls the pure blow formula
 * directly; the others load the stunt scene and drive its managers through their singletons. The
 * scoring tests put damage in with SetScore, let SetScoreALL close the run, then read the totals,
 * row texts and saved keys. _resetScore separates runs that share one loaded scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody2d.h"
#include "engine/ui/ui_text.h"
#include "game/economy/saved_keys.h"
#include "game/stunt/collision_control.h"
#include "game/stunt/score_manager.h"
#include "game/stunt/slow_motion_manager.h"
#include "stunt_fixture.h"

namespace stunt_test {
namespace {

using game::CollisionControl;
using game::ScoreManager;

TEST(LimbBlow, ForceTurnsIntoOverlayAlphaAndPoints) {
    struct Case {
        float force, maxForce;
        bool intro;
        int alpha, points;
    };
    // Alpha is 255 times force over maxForce, cut down rather than rounded and capped at 255:
    // 999/1000 gives 254.7, so 254. Points are a tenth of the force, also cut (201 gives 20), or a
    // fifth at full damage (600 gives 120). The last case shows that full damage scores even with
    // a force well below 200.
    for (const Case c : {Case{200, 1000, false, 51, 0},   // colours the limb, scores nothing
                         Case{201, 1000, false, 51, 20},  // the first force that scores
                         Case{999, 1000, false, 254, 99},
                         Case{1000, 1000, false, 255, 200},  // full damage scores double
                         Case{600, 300, false, 255, 120},
                         Case{800, 1000, true, 204, 0},  // a menu decoration never scores
                         Case{50, 0, false, 255, 10}}) { // no maxForce: every blow is full damage
        const CollisionControl::Blow b = CollisionControl::blowFor(c.force, c.maxForce, c.intro);
        EXPECT_EQ(b.alpha, c.alpha) << c.force << "/" << c.maxForce;
        EXPECT_EQ(b.points, c.points) << c.force << "/" << c.maxForce;
    }
}

// The rider stands on a hazard: the launch makes the feet touch it, which counts as a blow of 600
// and stops the rider's root dead at (1, 1).
TEST_F(StuntTest, HazardLayerBlowIsAlways600AndResetsTheRootMotion) {
    for (int layer : {27, 29}) {
        SCOPED_TRACE(layer);
        load();
        // The start platform itself turns hazard, so it is all the feet touch.
        eng.scene().find("Ground 0")->setLayer(layer);
        // After 98 frames the bar is 0.92 s into its 0.9 s downward sweep, so the launch ratio
        // clamps to 0 and the rider merely settles onto the platform.
        launch(52 + 46);
        // The frame the feet meet the hazard: each foot scores 600 over its maxForce, x 0.2.
        for (int i = 0; i < 10 && ScoreManager::Instance->curScore < 120; ++i) frames(1);
        // One foot or both may have landed by now, so any multiple of 120 passes; the next check
        // rules out zero.
        EXPECT_EQ(ScoreManager::Instance->curScore % 120, 0) << "only the hazard's fixed blows scored";
        EXPECT_GE(ScoreManager::Instance->curScore, 120);
        EXPECT_NEAR(rider().rg2d->velocity().x, 1, 1e-4f);
        EXPECT_NEAR(rider().rg2d->velocity().y, 1, 1e-4f);
    }
}

TEST_F(StuntTest, AirTimeIsRoundedHalfToEvenBeforeScoring) {
    load();
    ScoreManager& score = *ScoreManager::Instance;
    struct Case {
        float seconds;
        float rounded;
        const char* text;
    };
    // 3.125 is exact in binary, so it is a true tie: half to even gives 3.12, where rounding half
    // up would give 3.13. Points are 100 per rounded second, and the text drops trailing zeros.
    for (const Case c : {Case{3.125f, 3.12f, "312 (3.12 SECONDS)"}, Case{2.5f, 2.5f, "250 (2.5 SECONDS)"},
                         Case{4, 4, "400 (4 SECONDS)"}, Case{0.004f, 0, "0 (0 SECONDS)"}}) {
        score._resetScore();
        score.setTimeAir(c.seconds);
        EXPECT_FLOAT_EQ(score.AirTimeScore.times, c.rounded);
        EXPECT_EQ(score.texts[score.AirTimeScore.index], c.text);
    }
}

TEST_F(StuntTest, EndOfRunPaysOneCoinPerHundredPointsAndTheBoosterDoublesIt) {
    load();
    ScoreManager& score = *ScoreManager::Instance;
    struct Case {
        int damage;
        bool x2;
        int coins;
    };
    int balance = 0;
    // The division by 100 comes before the doubling: 199 points give 1 coin, doubled to 2, not 398
    // / 100 = 3, and 99 points stay at 0. The balance runs 1, 3, 3, 15.
    for (const Case c : {Case{199, false, 1}, Case{199, true, 2}, Case{99, true, 0}, Case{1234, false, 12}}) {
        score._resetScore();
        score.SetScore(c.damage);
        game::BadLogic::x2 = c.x2;
        score.SetScoreALL(0, 0, 0, 0);
        balance += c.coins;
        EXPECT_EQ(score.totalScore, c.damage);
        EXPECT_EQ(score.coinEarned, c.coins);
        EXPECT_EQ(score.texts[score.CoinEarned.index], std::to_string(c.coins));
        EXPECT_FALSE(game::BadLogic::x2) << "the booster is consumed";
        EXPECT_EQ(game::CoinManager::coin, balance);
        EXPECT_EQ(game::readInt(game::keys::coin), balance);
    }
}

TEST_F(StuntTest, RowsCountBonesFlipsAndBrokenPartsAndATrialPaysNothing) {
    load();
    ScoreManager& score = *ScoreManager::Instance;
    score.SetScore(300);
    score.SetScoreALL(1.5f, 2, 3, 4);
    EXPECT_EQ(score.texts[score.DamageScore.index], "300");
    EXPECT_EQ(score.texts[score.BoneBreakingScore.index], std::to_string(2 * int(score.BoneBreakingScore.value)) + " (2 TIMES)");
    EXPECT_EQ(score.texts[score.FlipScore.index], std::to_string(3 * int(score.FlipScore.value)) + " (3 FLIPS)");
    EXPECT_EQ(score.texts[score.VehicleBreakingScore.index], std::to_string(4 * int(score.VehicleBreakingScore.value)) + " (4 TIMES)");
    const int paid = game::CoinManager::coin;
    EXPECT_EQ(paid, score.totalScore / 100);

    game::BadLogic::trying = true;
    score._resetScore();
    score.SetScore(900);
    score.SetScoreALL(3, 2, 1, 5);
    // Row 0 is a bare number, while the others carry a count in brackets, so a zero there is
    // followed by a space.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(score.texts[i].substr(0, 2), i == 0 ? "0" : "0 ") << i;
    EXPECT_EQ(score.coinEarned, 0);
    EXPECT_EQ(score.totalScore, 0);
    EXPECT_EQ(game::CoinManager::coin, paid);
    game::BadLogic::trying = false;
}

TEST_F(StuntTest, BestScoreIsWrittenOnlyWhenStrictlyGreater) {
    // The key has to be stored before the scene loads, because the manager picks up its best score
    // during the load.
    game::writeAndSave(game::bestScoreKey(2), 500);
    load(2);
    ScoreManager& score = *ScoreManager::Instance;
    EXPECT_EQ(score.bestScore, 500);
    EXPECT_EQ(score.txtBestScore->text, "BEST: 500");
    // A marker in the store shows whether the key was written again.
    game::writeAndSave(game::bestScoreKey(2), 400);
    // A tie with the 500 held in memory must leave the 400 in the store; a greater-or-equal test
    // would overwrite it with 500.
    score.SetScore(500);
    score.SetScoreALL(0, 0, 0, 0);
    EXPECT_EQ(game::readInt(game::bestScoreKey(2)), 400);
    score._resetScore();
    score.SetScore(501);
    score.SetScoreALL(0, 0, 0, 0);
    EXPECT_EQ(game::readInt(game::bestScoreKey(2)), 501);
    EXPECT_EQ(score.txtBestScore->text, "BEST: 501");
}

TEST_F(StuntTest, SlowMotionLastsUntilAQuietSpellOfRealTime) {
    load();
    game::SlowMotionManager& slow = *game::SlowMotionManager::Instance;
    frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), slow.timeScale);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), slow.timeScale * 0.02f);
    slow._SlowOnHit();
    frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), slow.timeSacleOnHit);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), slow.timeSacleOnHit * 0.02f);
    // A new request inside the quiet period extends it.
    const int quietFrames = static_cast<int>(slow.realtimeCDOnHit / 0.02f);
    // The second request comes 5 frames before the first would run out. Ten frames later the first
    // is 6 frames overdue, so slow motion can only still be on because of the second.
    frames(quietFrames - 5);
    slow._SlowOnHit();
    frames(10);
    EXPECT_TRUE(slow.slowOnHit);
    frames(quietFrames);
    EXPECT_FALSE(slow.slowOnHit);
    EXPECT_EQ(slow.countSlowOnHit, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), slow.timeScale);
    // A paused game keeps its own time scale.
    game::BadLogic::pause = true;
    engine::Time::setTimeScale(0);
    frames(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    game::BadLogic::pause = false;
}

}  // namespace
}  // namespace stunt_test
