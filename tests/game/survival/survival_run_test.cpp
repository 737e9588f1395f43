// A survival run's bar: the running score, the end with the best score, the end screen and its
// buttons, and the revive a watched video pays for.
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/fighter/skinad.h"
#include "game/services/cas_manager.h"
#include "platform/ads/house_ads.h"
#include "survival_fixture.h"

namespace survival_test {
namespace {

using game::SurvivalRun;
namespace keys = game::keys;

// Every reward bit owned: the end's skin draw writes nothing.
constexpr int kEverySkin = (1 << 26) - 1;

std::string text(engine::Scene& s, const char* name) {
    GameObject* o = s.findAll(name, true).front();
    return o->getComponent<engine::TextMesh>()->text;
}

class SurvivalEnd : public SurvivalScene {
protected:
    void endRun(game::barre& b, float score) {
        b.TimeRecord = score;
        b.Hp = 0;
        frames(1);
        ASSERT_TRUE(b.STOP);
    }
};

TEST(SurvivalScore, RunningScoreRoundsHalvesToEvenAndTheEndWritesPlainFloats) {
    const std::pair<float, const char*> running[] = {{0, "0"}, {0.5f, "0"}, {1.5f, "2"}, {2.5f, "2"},
                                                     {2.4f, "2"}, {3.6f, "4"}, {13, "13"}};
    for (auto [score, shown] : running) EXPECT_EQ(SurvivalRun::runningScore(score), shown) << score;
    const std::pair<float, const char*> plain[] = {{12, "12"}, {12.5f, "12.5"}, {0, "0"}, {1234567, "1234567"}};
    for (auto [score, shown] : plain) EXPECT_EQ(SurvivalRun::plainFloat(score), shown) << score;
}

TEST_F(SurvivalEnd, TheBarShowsTheRunningScoreAndTheStoredBest) {
    game::writeAndSave(keys::highScore, 7.5f);
    start();
    game::barre& b = bar();
    EXPECT_EQ(b.highScore->text, "Best Score : 7.5");
    b.TimeRecord = 2.5f;
    frames(1);
    EXPECT_EQ(b.score->text, "2");
    b.TimeRecord = 3;
    frames(1);
    EXPECT_EQ(b.score->text, "3");
}

// The stored best before the run, the run's score, the best afterwards, and whether it was written.
struct BestCase {
    float best;
    float score;
    float after;
    bool written;
};

class BestScore : public SurvivalEnd, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScore, OnlyAHigherScoreIsStored) {
    const BestCase& c = GetParam();
    start();
    game::Skirmish::GameManager::instance->SkinNumber = kEverySkin;
    // Left unsaved: a write of the best would save it with the rest.
    file_.store.setFloat(keys::highScore.name, c.best);
    ASSERT_EQ(file_.store.pendingWrites(), 1u);
    endRun(bar(), c.score);
    EXPECT_FLOAT_EQ(game::readFloat(keys::highScore), c.after);
    EXPECT_EQ(file_.store.pendingWrites() == 0, c.written);
    EXPECT_EQ(text(scene(), SurvivalRun::kScoreText), "Score : " + SurvivalRun::plainFloat(c.score));
    EXPECT_EQ(text(scene(), SurvivalRun::kBestText), "Best Score : " + SurvivalRun::plainFloat(c.after));
}

INSTANTIATE_TEST_SUITE_P(Runs, BestScore,
                         ::testing::Values(BestCase{12, 12, 12, false}, BestCase{12, 12.5f, 12.5f, true},
                                           BestCase{12, 3, 12, false}, BestCase{0, 0, 0, false},
                                           BestCase{0, 1, 1, true}));

TEST_F(SurvivalEnd, TwoPlayersEndingOnThePartnersBarStoreTheFirstPlayersHigherScore) {
    start(true);
    game::Skirmish::GameManager::instance->SkinNumber = kEverySkin;
    game::writeAndSave(keys::highScore, 10.0f);
    game::barre& first = bar();
    game::barre& second = bar(SurvivalRun::kSecondBar);
    ASSERT_EQ(first.AutreJoueurVie.get(), &second);
    first.TimeRecord = 14;  // kills score on the first player's bar
    second.TimeRecord = 4;
    endRun(second, 4);
    EXPECT_FLOAT_EQ(game::readFloat(keys::highScore), 14);
    EXPECT_EQ(text(scene(), SurvivalRun::kScoreText), "Score : 14");
    // One ending for both: the first player's bar is left as it was and takes no more harm.
    EXPECT_FALSE(first.STOP);
    const float hp = first.Hp;
    first.hurt(0.5f);
    EXPECT_FLOAT_EQ(first.Hp, hp);
    EXPECT_TRUE(shown(SurvivalRun::kReplay));
}

TEST_F(SurvivalEnd, TheEndScreenOffersTheVideoOnlyWhileRevivesRemainAndClearsTheChasers) {
    start();
    game::SurvivorMapGeneration& gen = course();
    ASSERT_EQ(gen.NumberReset, 1);
    EXPECT_EQ(bar().survivalSystem.get(), &gen.gameObject());
    auto& spawner = *scene().findObjectOfType<game::SurvivalSpawner>();
    frames(200);  // chasers come in
    ASSERT_GT(spawner.chasersSent, 0);
    EXPECT_FALSE(shown(SurvivalRun::kReplay));
    EXPECT_FALSE(shown(SurvivalRun::kWatchVideo));

    endRun(bar(), 5);
    EXPECT_TRUE(shown(SurvivalRun::kReplay));
    EXPECT_TRUE(shown(SurvivalRun::kHome));
    EXPECT_TRUE(shown(SurvivalRun::kWatchVideo));
    EXPECT_EQ(gen.NumberReset, 0);
    EXPECT_EQ(bar().timeToReset, 0);
    EXPECT_FLOAT_EQ(bar().score->color.a, 0);
    EXPECT_EQ(scene().findAllWithTag(SurvivalRun::kEraseTag).size(), 0u);
    for (game::skinad* part : scene().findObjectsOfType<game::skinad>()) {
        auto* body = part->getComponent<engine::Rigidbody2D>();
        EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints2D::FreezeAll) << part->gameObject().name();
    }
    // No chaser comes while the run is over.
    const int sent = spawner.chasersSent;
    frames(400);
    EXPECT_EQ(spawner.chasersSent, sent);

    // Revived and ended again: no revive left, no video offered.
    bar().RewardDisplay = true;
    frames(1);
    endRun(bar(), 6);
    EXPECT_TRUE(shown(SurvivalRun::kReplay));
    EXPECT_FALSE(shown(SurvivalRun::kWatchVideo));
    EXPECT_EQ(gen.NumberReset, 0);
}

TEST_F(SurvivalEnd, AReviveRestoresEveryListedFieldAndTheRunGoesOn) {
    start();
    game::barre& b = bar();
    frames(300);
    endRun(b, 9);
    // Chasers sent after the end (pooled, switched on by hand) are cleared by the revive.
    auto& spawner = *scene().findObjectOfType<game::SurvivalSpawner>();
    GameObject* late = spawner.pool().front().get();
    late->setActive(true);
    b.RewardDisplay = true;
    frames(1);
    EXPECT_FALSE(b.RewardDisplay);
    EXPECT_FLOAT_EQ(b.score->color.a, 1);
    EXPECT_EQ(text(scene(), SurvivalRun::kScoreText), "");
    EXPECT_EQ(text(scene(), SurvivalRun::kBestText), "");
    EXPECT_FALSE(shown(SurvivalRun::kWatchVideo));
    EXPECT_FALSE(shown(SurvivalRun::kReplay));
    for (GameObject* o : scene().findAll(SurvivalRun::kReplay, true))
        EXPECT_FALSE(o->getComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(late->activeSelf());
    for (game::skinad* part : scene().findObjectsOfType<game::skinad>())
        EXPECT_EQ(part->getComponent<engine::Rigidbody2D>()->constraints(), 0) << part->gameObject().name();
    for (game::barre* each : scene().findObjectsOfType<game::barre>(true)) {
        EXPECT_FLOAT_EQ(each->Hp, 1);
        EXPECT_FLOAT_EQ(each->HpMemo, 1);
        EXPECT_FALSE(each->STOP);
    }
    EXPECT_FLOAT_EQ(b.TimeRecord, 9);  // the score carries on
    const int sent = spawner.chasersSent;
    frames(300);
    EXPECT_GT(spawner.chasersSent, sent);
}

// The end screen's video through the house back end: closed early it revives nothing, watched to
// its end it revives once.
TEST_F(SurvivalEnd, OnlyAVideoWatchedToItsEndRevives) {
    start();
    auto* house = static_cast<platform::HouseAds*>(game::CASManager::Instance->manager());
    ASSERT_NE(house, nullptr);
    house->screen()->loadDelay = 0;
    house->screen()->videoSeconds = 1;
    seconds(0.6f);  // the loads asked at start-up
    game::barre& b = bar();
    endRun(b, 3);

    tap(SurvivalRun::kWatchVideo);
    ASSERT_TRUE(house->isShowing());
    seconds(0.3f);
    house->close();
    frames(3);
    EXPECT_TRUE(b.STOP);
    EXPECT_FALSE(b.RewardDisplay);
    EXPECT_FLOAT_EQ(b.Hp, 0);
    EXPECT_TRUE(shown(SurvivalRun::kWatchVideo));  // another try may be watched to its end

    seconds(0.6f);
    tap(SurvivalRun::kWatchVideo);
    ASSERT_TRUE(house->isShowing());
    seconds(1.2f);
    house->close();
    frames(3);
    EXPECT_FALSE(b.STOP);
    EXPECT_FLOAT_EQ(b.Hp, 1);
    EXPECT_FALSE(shown(SurvivalRun::kWatchVideo));
    EXPECT_FALSE(shown(SurvivalRun::kReplay));
}

TEST_F(SurvivalEnd, ReplayStartsANewRunAndHomeLeadsToTheFirstScene) {
    start();
    endRun(bar(), 2);
    tap(SurvivalRun::kReplay);
    frames(2);
    EXPECT_EQ(eng.scenes().activeSceneName(), "survival");
    EXPECT_FALSE(bar().STOP);
    EXPECT_FLOAT_EQ(bar().TimeRecord, 0);
    EXPECT_FALSE(shown(SurvivalRun::kReplay));
    EXPECT_FALSE(pieces("EscalierMonte").empty());
    EXPECT_TRUE(game::Skirmish::GameManager::instance->Survival);

    endRun(bar(), 2);
    tap(SurvivalRun::kHome);
    frames(2);
    EXPECT_EQ(eng.scenes().activeSceneBuildIndex(), 0);
    EXPECT_FALSE(game::Skirmish::GameManager::instance->Survival);
    EXPECT_FALSE(game::Skirmish::GameManager::instance->TwoPlayerSurvival);
}

TEST_F(SurvivalEnd, ANewSkinShowsItsBannerForTwoSecondsOfTheRun) {
    start();
    game::Skirmish::GameManager& gm = *game::Skirmish::GameManager::instance;
    EXPECT_FALSE(shown("SkinSuccess"));
    // The reward is a one-in-five draw; the first run that wins one shows the banner.
    for (int i = 0; i < 100 && !engine::Log::contains("New SKIN"); ++i) gm.AddSkinRandom();
    ASSERT_TRUE(engine::Log::contains("New SKIN"));
    EXPECT_TRUE(shown("SkinSuccess"));
    EXPECT_NE(game::readInt(keys::skin), 1);
    frames(90);
    EXPECT_TRUE(shown("SkinSuccess"));
    frames(20);
    EXPECT_FALSE(shown("SkinSuccess"));
}

}  // namespace
}  // namespace survival_test
