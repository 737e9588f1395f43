#include "game/services/config.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"

namespace {

using engine::Physics2D;
using engine::Time;
using game::Config;
using game::GameType;

class ConfigTest : public ::testing::Test {
protected:
    ConfigTest() {
        Physics2D::resetSettings();
        Time::setFixedDeltaTime(0.02f);
        Time::setTimeScale(1);
    }
    ~ConfigTest() override {
        Physics2D::resetSettings();
        Time::setFixedDeltaTime(0.02f);
        Time::setTimeScale(1);
    }
    static void placeConfig(engine::Scene& s, GameType type) {
        engine::Scene::BuildScope scope(s);
        s.createObject("Config").addComponent<Config>().gameType = type;  // set before awake, like the editor
    }
    engine::Engine eng;
    engine::PhysicsWorld world{eng};
};

TEST_F(ConfigTest, AppliesEitherTableWhenCreated) {
    struct Row {
        GameType type;
        float step, timeScale;
        int vel, pos;
        float linCorr, angCorr, maxSpeed, baum, toiBaum, sleepTime, linSleep, angSleep;
    };
    const Row rows[] = {
        {GameType::RagdollPhysic, 0.0001f, 0.0002f, 7, 6, 10, 20, 1, 0.2f, 0.75f, 0.5f, 0.01f, 2},
        {GameType::Skirmish, 0.02f, 1, 8, 3, 0.2f, 8, 100, 0.75f, 0.5f, 0.01f, 2, 0.01f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        placeConfig(eng.scene(), r.type);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), r.step);
        EXPECT_FLOAT_EQ(Time::timeScale(), r.timeScale);
        const auto& s = Physics2D::settings();
        EXPECT_EQ(s.velocityIterations, r.vel);
        EXPECT_EQ(s.positionIterations, r.pos);
        EXPECT_FLOAT_EQ(s.maxLinearCorrection, r.linCorr);
        EXPECT_FLOAT_EQ(s.maxAngularCorrection, r.angCorr);
        EXPECT_FLOAT_EQ(s.maxTranslationSpeed, r.maxSpeed);
        EXPECT_FLOAT_EQ(s.baumgarteScale, r.baum);
        EXPECT_FLOAT_EQ(s.baumgarteTOIScale, r.toiBaum);
        EXPECT_FLOAT_EQ(s.timeToSleep, r.sleepTime);
        EXPECT_FLOAT_EQ(s.linearSleepTolerance, r.linSleep);
        EXPECT_FLOAT_EQ(s.angularSleepTolerance, r.angSleep);
    }
}

TEST_F(ConfigTest, DuelSceneAfterAStuntSceneRunsTheDuelIterations) {
    auto& scenes = eng.scenes();
    scenes.registerScene("TEST", [](engine::Scene& s) { placeConfig(s, GameType::RagdollPhysic); });
    scenes.registerScene("duel 1", [](engine::Scene& s) { placeConfig(s, GameType::Skirmish); });
    scenes.registerScene("Menu", [](engine::Scene& s) { s.createObject("title"); });
    scenes.loadImmediately(eng.scene(), "TEST");
    EXPECT_EQ(Physics2D::positionIterations(), 6);
    // Settings outlive their scene until another Config applies its own.
    scenes.loadImmediately(eng.scene(), "Menu");
    EXPECT_EQ(Physics2D::positionIterations(), 6);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.0001f);
    scenes.loadImmediately(eng.scene(), "duel 1");
    EXPECT_EQ(Physics2D::positionIterations(), 3);
    EXPECT_EQ(Physics2D::velocityIterations(), 8);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(ConfigTest, BakedCapMatchesTheDuelSpeedAtItsStep) {
    // 2 units per step: the duel's 100 u/s at 0.02 s, far looser at the stunt mode's short steps.
    EXPECT_FLOAT_EQ(engine::Box2DBaked::maxSpeedAt(0.02f), Config::profileFor(GameType::Skirmish).maxTranslationSpeed);
    EXPECT_FLOAT_EQ(engine::Box2DBaked::maxSpeedAt(0.0001f), 20000);
    EXPECT_FLOAT_EQ(engine::Box2DBaked::baumgarteScale, Config::profileFor(GameType::RagdollPhysic).baumgarteScale);
}

}  // namespace
