#include "game/services/config.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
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

// Each group of solver settings changes what the world does. Both tables are applied through a
// real Config, then stepped at the same 0.02 s (and, where iterations would blur the effect, the
// same iteration counts) so only the group under test differs.
class SolverEffects : public ConfigTest {
protected:
    void load(GameType type) {
        placeConfig(eng.scene(), type);
        Time::setFixedDeltaTime(0.02f);
        Time::setTimeScale(1);
        Physics2D::setGravity({0, 0});
    }
    engine::Rigidbody2D& body(const char* name, engine::Vec2 at, engine::RigidbodyType2D type,
                              engine::Vec2 size = {1, 1}) {
        engine::GameObject& o = eng.scene().createObject(name);
        o.transform().setPosition({at.x, at.y, 0});
        auto& rb = o.addComponent<engine::Rigidbody2D>();
        rb.setBodyType(type);
        o.addComponent<engine::BoxCollider2D>().setSize(size);
        return rb;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng.fixedStep();
    }
    // How far one step, with one iteration of each solver, pushes a unit box at `boxY` out of a
    // static floor of `floorSize` at the origin, under each table.
    struct Pushes {
        float duel, stunt;
    };
    Pushes pushOut(engine::Vec2 floorSize, float boxY) {
        Pushes out{};
        for (GameType type : {GameType::Skirmish, GameType::RagdollPhysic}) {
            load(type);
            Physics2D::setPositionIterations(1);
            Physics2D::setVelocityIterations(1);
            auto& floor = body("floor", {0, 0}, engine::RigidbodyType2D::Static, floorSize);
            auto& box = body("box", {0, boxY}, engine::RigidbodyType2D::Dynamic);
            eng.fixedStep();
            (type == GameType::Skirmish ? out.duel : out.stunt) = box.position().y - boxY;
            eng.scene().destroy(floor.gameObject());
            eng.scene().destroy(box.gameObject());
            eng.headlessFrame();
        }
        return out;
    }
};

TEST_F(SolverEffects, SleepingFollowsTheTable) {
    // The duel sleeps anything slower than 2 u/s after 0.01 s; the stunt style keeps a 1 u/s body
    // awake and moving.
    for (GameType type : {GameType::Skirmish, GameType::RagdollPhysic}) {
        SCOPED_TRACE(static_cast<int>(type));
        load(type);
        auto& rb = body("drifter", {0, 0}, engine::RigidbodyType2D::Dynamic);
        rb.setVelocity({1, 0});
        steps(25);
        if (type == GameType::Skirmish) {
            EXPECT_FALSE(rb.isAwake());
            EXPECT_LT(rb.position().x, 0.1f);
        } else {
            EXPECT_TRUE(rb.isAwake());
            EXPECT_NEAR(rb.position().x, 0.5f, 1e-3f);
        }
        eng.scene().destroy(rb.gameObject());
        eng.headlessFrame();
    }
}

TEST_F(SolverEffects, TranslationCapIsDistancePerStep) {
    // 150 u/s is 3 units a step: the stunt style's cap of 1 holds it back, the duel's 100 does not.
    struct Row {
        GameType type;
        float moved;
    } rows[] = {{GameType::RagdollPhysic, 1}, {GameType::Skirmish, 3}};
    for (const Row& r : rows) {
        load(r.type);
        auto& rb = body("fast", {0, 0}, engine::RigidbodyType2D::Dynamic, {0.2f, 0.2f});
        rb.setVelocity({150, 0});
        eng.fixedStep();
        EXPECT_NEAR(rb.position().x, r.moved, 1e-3f) << static_cast<int>(r.type);
        eng.scene().destroy(rb.gameObject());
        eng.headlessFrame();
    }
}

TEST_F(SolverEffects, CorrectionLimitBoundsHowFarADeepOverlapIsPushedOutPerStep) {
    // A box sunk 2 units into the floor: the duel's Baumgarte asks for 1.5 but its limit of 0.2
    // holds the push there; the stunt style's limit of 10 lets its 0.2 x 2 and more through.
    const Pushes p = pushOut({10, 4}, 0.5f);
    EXPECT_NEAR(p.duel, 0.2f, 0.01f);
    EXPECT_GT(p.stunt, 2 * p.duel);
}

TEST_F(SolverEffects, BaumgarteSetsTheShareOfOverlapRemovedPerStep) {
    // Overlapping by 0.1 (under both correction limits): the duel's 0.75 pushes the box out more
    // than three times as far as the stunt style's 0.2.
    const Pushes p = pushOut({4, 1}, 0.9f);
    EXPECT_GT(p.stunt, 0.0f);
    EXPECT_GT(p.duel, 3 * p.stunt);
}

}  // namespace
