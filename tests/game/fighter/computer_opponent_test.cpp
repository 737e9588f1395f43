#include "game/fighter/computer_opponent.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/store/settings_store.h"
#include "game/core/game_manager.h"
#include "game/economy/saved_keys.h"
#include "game/fighter/player_direction.h"

namespace game {
namespace {

using Behaviour = ComputerOpponent::Behaviour;
using engine::Vec2;

constexpr int kBehaviours = 6;
int index(Behaviour b) { return static_cast<int>(b); }

// A controller and a computer hand on a kinematic body, with the first fighter's torso to its right;
// the computer opponent installed for the test's duration (the hooks are global).
class ComputerOpponentTest : public ::testing::Test {
protected:
    ComputerOpponentTest()
        : previousStore_(engine::SettingsStore::install(&store_)),
          savedSetup_(PlayerDirection::aiSetup),
          savedDecision_(PlayerDirection::aiDecision),
          savedTarget_(PlayerDirection::aiTarget) {
        installComputerOpponent();
        engine::Engine::resetTime();
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Time::setTimeScale(1);
        engine::Physics2D::resetSettings();
        engine::Random::setSeed(20240607);
    }
    ~ComputerOpponentTest() override {
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
        PlayerDirection::aiSetup = savedSetup_;
        PlayerDirection::aiDecision = savedDecision_;
        PlayerDirection::aiTarget = savedTarget_;
        engine::SettingsStore::install(previousStore_);
    }

    // Made as a scene makes it (it reads the stored level when created), then set for the match.
    Skirmish::GameManager& controller(int level, bool onePlayer = true) {
        Skirmish::GameManager* made = nullptr;
        {
            engine::Scene::BuildScope scope(eng_.scene());
            made = &eng_.scene().createObject("GameManager").addComponent<Skirmish::GameManager>();
        }
        Skirmish::GameManager& gm = *made;
        gm.AiLevel = level;
        gm.OnePlayer = onePlayer;
        return gm;
    }

    PlayerDirection& hand(const char* name, bool second, Vec2 at = {0, 5}) {
        engine::Scene::BuildScope scope(eng_.scene());
        auto& o = eng_.scene().createObject(name);
        o.transform().setPosition(engine::Vec3{at, 0});
        auto& body = o.addComponent<engine::Rigidbody2D>();
        body.setBodyType(engine::RigidbodyType2D::Kinematic);
        auto& pd = o.addComponent<PlayerDirection>();
        pd.rb = body;
        pd.speed = 10;
        pd.PlayerOneOrTwo = second;
        return pd;
    }

    engine::GameObject& torso(const char* name, Vec2 at) {
        auto& o = eng_.scene().createObject(name);
        o.transform().setPosition(engine::Vec3{at, 0});
        return o;
    }

    // A fighter with this level's weights, as a round starts it (no scene round trip needed).
    PlayerDirection& fighterAtLevel(int level) {
        PlayerDirection& pd = hand("bout2", true);
        pd.Level = level;
        ComputerOpponent::setUp(pd);
        return pd;
    }

    engine::SettingsStore store_;
    engine::SettingsStore* previousStore_;
    std::function<void(PlayerDirection&)> savedSetup_;
    std::function<void(PlayerDirection&)> savedDecision_;
    std::function<engine::GameObject*(PlayerDirection&)> savedTarget_;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
};

TEST_F(ComputerOpponentTest, WeightsFollowTheLevelAndTheFirstTickOverwritesTheWeakLevels) {
    struct Row {
        int level;
        ComputerOpponent::Weights start;
        int shieldAfterTick;
        int abilityAfterTick;
    };
    // cherche, random, shield, jump, ability, rienfaire
    const Row rows[] = {
        {1, {16, 24, 6, 2, 16, 32}, 1, 1},   {2, {27, 21, 9, 4, 19, 28}, 1, 1},
        {3, {38, 18, 12, 6, 24, 24}, 1, 1},  {4, {49, 15, 15, 8, 31, 20}, 1, 31},
        {6, {71, 9, 21, 12, 51, 12}, 1, 51}, {7, {82, 6, 24, 14, 64, 8}, 24, 64},
        {9, {104, 0, 30, 18, 96, 0}, 30, 96},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        const ComputerOpponent::Weights w = ComputerOpponent::weightsFor(r.level);
        EXPECT_EQ(w.R_Cherche, r.start.R_Cherche);
        EXPECT_EQ(w.R_Random, r.start.R_Random);
        EXPECT_EQ(w.R_Shield, r.start.R_Shield);
        EXPECT_EQ(w.R_Jump, r.start.R_Jump);
        EXPECT_EQ(w.R_Ability, r.start.R_Ability);
        EXPECT_EQ(w.R_Rienfaire, r.start.R_Rienfaire);

        PlayerDirection& pd = fighterAtLevel(r.level);
        EXPECT_EQ(pd.R_Shield, r.start.R_Shield);
        ComputerOpponent::decideDuel(pd);
        EXPECT_EQ(pd.R_Shield, r.shieldAfterTick);
        EXPECT_EQ(pd.R_Ability, r.abilityAfterTick);
        EXPECT_EQ(pd.R_Cherche, r.start.R_Cherche);
        EXPECT_EQ(pd.R_Jump, r.start.R_Jump);
        eng_.scene().clearAll();
    }
}

// Every possible draw of the tick, bucket by bucket: the chase gets one draw more than its weight.
TEST_F(ComputerOpponentTest, EveryDrawFallsInTheCumulativeBucketsAtLevelsOneAndNine) {
    struct Row {
        int level;
        int total;
        std::array<int, kBehaviours> draws;  // chase, wander, shield, jump, idle, nothing
    };
    const Row rows[] = {
        {1, 75, {17, 24, 1, 2, 31, 0}},
        {9, 152, {105, 0, 30, 17, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        PlayerDirection& pd = fighterAtLevel(r.level);
        ComputerOpponent::decideDuel(pd);  // the first tick's overwrite
        ASSERT_EQ(ComputerOpponent::totalWeight(pd), r.total);
        std::array<int, kBehaviours> counts{};
        for (int a = 0; a < r.total; ++a) counts[index(ComputerOpponent::pick(pd, a))] += 1;
        EXPECT_EQ(counts, r.draws);
        eng_.scene().clearAll();
    }
}

// Many seeded ticks: the picks come at their bucket frequencies, each pick sets what it should, and
// only a chase drops the charge (97 % at level 9, 2 % at level 1).
TEST_F(ComputerOpponentTest, SeededTicksPickAtTheBucketFrequencies) {
    struct Row {
        int level;
        int total;
        std::array<int, kBehaviours> draws;
        double dropRate;
    };
    const Row rows[] = {
        {1, 75, {17, 24, 1, 2, 31, 0}, 0.02},
        {9, 152, {105, 0, 30, 17, 0, 0}, 0.97},
    };
    constexpr int kTicks = 30000;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        engine::Random::setSeed(77);
        PlayerDirection& pd = fighterAtLevel(r.level);
        std::array<int, kBehaviours> counts{};
        int chaseDrops = 0;
        for (int i = 0; i < kTicks; ++i) {
            const Vec2 before{pd.Devx, pd.Devy};
            // A stale ability switch must not survive a tick.
            pd.ability = 0;
            pd.PauseCherche = 0.5f;
            const Behaviour b = ComputerOpponent::decideDuel(pd);
            counts[index(b)] += 1;
            switch (b) {
                case Behaviour::Chase:
                    ASSERT_EQ(pd.Devx, 0);
                    ASSERT_EQ(pd.Devy, 0);
                    ASSERT_EQ(pd.PauseCherche, 1);
                    if (pd.ability == 0) chaseDrops += 1;
                    else ASSERT_EQ(pd.ability, 1);
                    break;
                case Behaviour::Wander:
                    ASSERT_LE(std::fabs(pd.Devx), 1);
                    ASSERT_LE(std::fabs(pd.Devy), 1);
                    ASSERT_EQ(pd.PauseCherche, 0);
                    ASSERT_EQ(pd.ability, 1);
                    break;
                case Behaviour::Shield:
                case Behaviour::Jump:
                    ASSERT_EQ(pd.Devy, b == Behaviour::Shield ? -30 : 30);
                    ASSERT_EQ(pd.Devx, before.x);  // the sideways deviation is kept
                    ASSERT_EQ(pd.PauseCherche, 1);
                    ASSERT_EQ(pd.ability, 1);
                    break;
                case Behaviour::Idle:
                    ASSERT_EQ(pd.Devx, before.x);
                    ASSERT_EQ(pd.Devy, before.y);
                    ASSERT_EQ(pd.PauseCherche, 0);
                    ASSERT_EQ(pd.ability, 1);
                    break;
                case Behaviour::Nothing:
                    break;
            }
        }
        for (int k = 0; k < kBehaviours; ++k) {
            const double p = static_cast<double>(r.draws[static_cast<std::size_t>(k)]) / r.total;
            const double sigma = std::sqrt(kTicks * p * (1 - p));
            EXPECT_NEAR(counts[static_cast<std::size_t>(k)], kTicks * p, 4 * sigma + 1e-9) << "behaviour " << k;
        }
        const int chases = counts[index(Behaviour::Chase)];
        const double sigma = std::sqrt(chases * r.dropRate * (1 - r.dropRate));
        EXPECT_NEAR(chaseDrops, chases * r.dropRate, 4 * sigma);
        eng_.scene().clearAll();
    }
}

// The component side: a one-player match makes the second fighter the computer, takes the level
// from the controller, and ticks every 0.5 s from 0.5 s on, also while the fighters are frozen.
TEST_F(ComputerOpponentTest, OnePlayerSecondFighterIsTheComputerAndTicksTwiceASecond) {
    controller(9);
    PlayerDirection& first = hand("bout", false, {-5, 5});
    PlayerDirection& second = hand("bout2", true, {5, 5});
    torso("Corps", {-5, 5});
    std::vector<std::int64_t> tickFrames;
    PlayerDirection::aiDecision = [&](PlayerDirection& f) {
        EXPECT_EQ(&f, &second);
        tickFrames.push_back(engine::Time::frameCount());
        ComputerOpponent::decide(f);
    };
    eng_.headlessFrame();  // the fighters start in this frame
    EXPECT_FALSE(first.AI);
    ASSERT_TRUE(second.AI);
    EXPECT_EQ(second.Level, 9);
    EXPECT_EQ(second.R_Cherche, 104);
    EXPECT_EQ(second.R_Ability, 96);
    const std::int64_t started = engine::Time::frameCount();
    for (int i = 0; i < 250; ++i) eng_.headlessFrame();  // 5 s of 0.02 s frames
    ASSERT_EQ(tickFrames.size(), 10u);
    EXPECT_EQ(tickFrames[0] - started, 25);  // 0.5 s after start
    for (std::size_t i = 1; i < tickFrames.size(); ++i) EXPECT_EQ(tickFrames[i] - tickFrames[i - 1], 25) << i;
}

TEST_F(ComputerOpponentTest, TwoPlayerMatchHasNoComputerUnlessForced) {
    controller(5, false);
    PlayerDirection& second = hand("bout2", true);
    PlayerDirection& chaser = hand("Chaser", false);
    chaser.AiMaster = true;
    chaser.IsHuman = false;
    for (int i = 0; i < 30; ++i) eng_.headlessFrame();
    EXPECT_FALSE(second.AI);
    EXPECT_EQ(second.R_Cherche, 0);
    EXPECT_TRUE(chaser.AI);
    EXPECT_EQ(chaser.Level, 5);
    EXPECT_EQ(chaser.R_Cherche, 60);
}

// A chase aims the hand at the torso; a dropped charge gives one step of zero steering (the
// weapon sees its stick let go), then the hand aims again.
TEST_F(ComputerOpponentTest, ChaseAimsAtTheTorsoAndADroppedChargeZeroesOneStep) {
    controller(9);
    PlayerDirection& pd = hand("bout2", true, {5, 5});
    torso("Corps", {-5, 5});
    eng_.fixedStep();
    ASSERT_TRUE(pd.AI);
    EXPECT_NEAR(pd.direction.x, -1, 1e-5f);
    EXPECT_NEAR(pd.direction.y, 0, 1e-5f);

    Behaviour picked = Behaviour::Nothing;
    for (int i = 0; i < 100 && !(picked == Behaviour::Chase && pd.ability == 0); ++i)
        picked = ComputerOpponent::decideDuel(pd);
    ASSERT_EQ(picked, Behaviour::Chase);
    ASSERT_EQ(pd.ability, 0);
    const float x = pd.transform().position().x;
    eng_.fixedStep();
    EXPECT_EQ(pd.direction.x, 0);
    EXPECT_EQ(pd.direction.y, 0);
    EXPECT_EQ(pd.ability, 1);
    eng_.fixedStep();
    EXPECT_NEAR(pd.direction.x, -1, 1e-5f);
    eng_.fixedStep();
    EXPECT_LT(pd.transform().position().x, x - 0.3f);  // two moving steps of 10 u/s
}

// Shield and jump deviations dominate the unit aim: the hand goes straight down or up.
TEST_F(ComputerOpponentTest, ShieldAndJumpPicksSteerStraightDownAndUp) {
    controller(9);
    PlayerDirection& pd = hand("bout2", true, {5, 5});
    torso("Corps", {-5, 5});
    eng_.fixedStep();
    for (Behaviour wanted : {Behaviour::Shield, Behaviour::Jump}) {
        Behaviour picked = Behaviour::Nothing;
        for (int i = 0; i < 200 && picked != wanted; ++i) picked = ComputerOpponent::decideDuel(pd);
        ASSERT_EQ(picked, wanted);
        pd.ColTime = 100;  // on the ground, so upward steering counts
        pd.DirectionHaut = 1;
        eng_.fixedStep();
        const float sign = wanted == Behaviour::Shield ? -1.0f : 1.0f;
        // (-1, +-30) normalised: no wander at level 9, so no sideways deviation either.
        EXPECT_NEAR(pd.direction.y, sign * 30 / std::sqrt(901.0f), 1e-4f);
        EXPECT_NEAR(pd.direction.x, -1 / std::sqrt(901.0f), 1e-3f);
    }
}

TEST_F(ComputerOpponentTest, TargetIsTheFirstTorsoExceptInTwoPlayerSurvival) {
    Skirmish::GameManager& gm = controller(3);
    PlayerDirection& pd = hand("Chaser", false);
    engine::GameObject& first = torso("Corps", {-3, 1});
    engine::GameObject& second = torso("Corps d", {3, 1});
    eng_.fixedStep();

    struct Row {
        bool pair;
        int follow;
        engine::GameObject* expected;
    };
    const Row rows[] = {
        {false, 0, &first}, {false, 1, &first}, {false, 7, &first},
        {true, 0, &first},  {true, 1, &second}, {true, 2, nullptr},
    };
    for (const Row& r : rows) {
        gm.TwoPlayerSurvival = r.pair;
        pd.AiSuivrePlayer = r.follow;
        EXPECT_EQ(ComputerOpponent::target(pd), r.expected) << r.pair << " " << r.follow;
    }

    // An unknown choice keeps the steering it had.
    pd.AiMaster = true;
    pd.IsHuman = false;
    gm.TwoPlayerSurvival = true;
    pd.AI = true;
    pd.AiSuivrePlayer = 1;
    eng_.fixedStep();
    EXPECT_NEAR(pd.direction.x, 0.6f, 1e-4f);  // towards "Corps d", 3 right and 4 down
    EXPECT_NEAR(pd.direction.y, -0.8f, 1e-4f);
    pd.AiSuivrePlayer = 2;
    second.transform().setPosition(engine::Vec3{-3, 1, 0});
    eng_.fixedStep();
    EXPECT_NEAR(pd.direction.x, 0.6f, 1e-4f);
    EXPECT_NEAR(pd.direction.y, -0.8f, 1e-4f);
}

// The chaser's tick: a pause one time in four (after which it may switch players), otherwise a
// small random deviation.
TEST_F(ComputerOpponentTest, ChaserTicksPauseOneTimeInFourAndOtherwiseWobble) {
    PlayerDirection& pd = hand("Chaser", false);
    pd.IsHuman = false;
    std::array<int, 4> powers{};
    std::array<int, 2> follows{};
    constexpr int kTicks = 8000;
    for (int i = 0; i < kTicks; ++i) {
        pd.direction = {0.6f, 0.8f};
        pd.AiSuivrePlayer = 5;
        ComputerOpponent::decide(pd);
        ASSERT_GE(pd.PowerWeapon, 0);
        ASSERT_LE(pd.PowerWeapon, 3);
        powers[static_cast<std::size_t>(pd.PowerWeapon)] += 1;
        if (pd.PowerWeapon == 2) {
            ASSERT_EQ(pd.Devx, 0);
            ASSERT_EQ(pd.Devy, 0);
            ASSERT_EQ(pd.direction.x, 0);
            ASSERT_EQ(pd.direction.y, 0);
            ASSERT_TRUE(pd.AiSuivrePlayer == 0 || pd.AiSuivrePlayer == 1);
            follows[static_cast<std::size_t>(pd.AiSuivrePlayer)] += 1;
        } else {
            ASSERT_LE(std::fabs(pd.Devx), 0.7f);
            ASSERT_LE(std::fabs(pd.Devy), 0.7f);
            ASSERT_EQ(pd.AiSuivrePlayer, 5);
            ASSERT_EQ(pd.direction.x, 0.6f);
        }
    }
    for (int n : powers) EXPECT_NEAR(n, kTicks / 4, 4 * std::sqrt(kTicks * 0.25 * 0.75));
    EXPECT_GT(follows[0], 0);
    EXPECT_GT(follows[1], 0);
    // Neither the weights nor the duel's switches change for a chaser.
    EXPECT_EQ(pd.R_Shield, 0);
    EXPECT_EQ(pd.PauseCherche, 1);
}

TEST_F(ComputerOpponentTest, LevelMovesByOneWithTheBattleResultWithinOneToNine) {
    struct Row {
        int level;
        float rate;
        int afterWin;
        int afterLoss;
    };
    const Row rows[] = {
        {1, 100, 2, 1}, {1, 0, 1, 1},   {5, 50.01f, 6, 5}, {5, 50, 5, 4},
        {9, 75, 9, 9},  {9, 20, 9, 8},  {2, 50, 2, 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ComputerOpponent::levelAfterWin(r.level, r.rate), r.afterWin) << r.level << " " << r.rate;
        EXPECT_EQ(ComputerOpponent::levelAfterLoss(r.level, r.rate), r.afterLoss) << r.level << " " << r.rate;
    }
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(ComputerOpponent::nextMenuLevel(level), level == 9 ? 1 : level + 1);
}

TEST_F(ComputerOpponentTest, StoredLevelFollowsResultsAndReachesFightersThroughANewController) {
    EXPECT_EQ(readInt(keys::aiLevel), 1);
    EXPECT_EQ(ComputerOpponent::storeBattleLost(0), 1);
    EXPECT_FALSE(isPresent(keys::aiLevel.name));  // nothing to write: no default written twice
    EXPECT_EQ(ComputerOpponent::storeBattleWon(100), 2);  // the first battle ever, won
    EXPECT_EQ(store_.getInt(KeySave::AiLevel), 2);

    // Any sequence of results keeps the stored level within 1..9.
    int wins = 0;
    for (int battle = 1; battle <= 400; ++battle) {
        const bool won = engine::Random::range(0, 3) != 0 || battle > 300;
        wins += won ? 1 : 0;
        const float rate = static_cast<float>(wins) / static_cast<float>(battle) * 100.0f;
        const int level = won ? ComputerOpponent::storeBattleWon(rate) : ComputerOpponent::storeBattleLost(rate);
        ASSERT_GE(level, 1);
        ASSERT_LE(level, 9);
        ASSERT_EQ(readInt(keys::aiLevel), level);
    }
    EXPECT_EQ(readInt(keys::aiLevel), 9);  // a long winning streak above 50 %

    // The controller takes the stored level when it is created; its fighter starts from it.
    {
        engine::Scene::BuildScope scope(eng_.scene());
        eng_.scene().createObject("GameManager").addComponent<Skirmish::GameManager>();
    }
    PlayerDirection& pd = hand("bout2", true);
    eng_.fixedStep();
    EXPECT_EQ(pd.Level, 9);
    EXPECT_EQ(pd.R_Shield, 30);
}

}  // namespace
}  // namespace game
