#include "game/fighter/ai_hp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/barre.h"
#include "game/fighter/player_direction.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

// A floating chaser (round body, steering, both pairs of eyes), the first player's health bar, and
// bodies thrown at the chaser: a weapon part tagged "arme" or a limb of the first fighter (layer 8).
class AiHpTest : public ::testing::Test {
protected:
    AiHpTest() {
        engine::Engine::resetTime();
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Time::setTimeScale(1);
        engine::Physics2D::resetSettings();
        engine::Physics2D::setGravity({0, 0});
        engine::Log::clear();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);

        auto& bar = s.createObject("BarreGauche");
        bar_ = &bar.addComponent<barre>();
        bar_->setEnabled(false);  // only its numbers matter here

        chaser_ = &s.createObject("Chaser");
        chaser_->setLayer(11);
        auto& body = chaser_->addComponent<engine::Rigidbody2D>();
        chaser_->addComponent<engine::CircleCollider2D>().setRadius(0.5f);
        auto& handObject = s.createObject("bout2", chaser_);
        steer_ = &handObject.addComponent<PlayerDirection>();
        steer_->IsHuman = false;
        steer_->speed = 6.5f;
        alive_ = &s.createObject("Yeux", chaser_);
        dead_ = &s.createObject("Yeux mort", chaser_);
        hp_ = &chaser_->addComponent<Ai_HP>();
        hp_->yeuxNormal = *alive_;
        hp_->yeuxMort = *dead_;
        hp_->JoueurVIe = *bar_;
        (void)body;
    }
    ~AiHpTest() override { eng_.scene().clearAll(); }

    // A body flying at the chaser from the right.
    GameObject& thrown(const char* name, const char* tag, int layer, float x = 2) {
        GameObject& o = made(name, tag, layer, x);
        o.getComponent<engine::Rigidbody2D>()->setVelocity({x > 0 ? -15.0f : 15.0f, 0});
        return o;
    }
    GameObject& made(const char* name, const char* tag, int layer, float x) {
        engine::Scene::BuildScope scope(eng_.scene());
        auto& o = eng_.scene().createObject(name);
        o.transform().setPosition(engine::Vec3{x, 0, 0});
        o.setTag(tag);
        o.setLayer(layer);
        o.addComponent<engine::Rigidbody2D>();
        o.addComponent<engine::BoxCollider2D>().setSize({0.4f, 0.4f});
        return o;
    }

    // Frames until the hit is registered; false when none came.
    bool runUntilHit(int maxFrames = 30) {
        for (int i = 0; i < maxFrames && !hp_->HasTouch; ++i) eng_.headlessFrame();
        return hp_->HasTouch;
    }

    void reuse() {
        chaser_->setActive(false);
        chaser_->setActive(true);
    }

    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    barre* bar_ = nullptr;
    GameObject* chaser_ = nullptr;
    PlayerDirection* steer_ = nullptr;
    GameObject* alive_ = nullptr;
    GameObject* dead_ = nullptr;
    Ai_HP* hp_ = nullptr;
};

TEST_F(AiHpTest, EachUseShowsTheLivingEyesAndSpeedsTheChaserUpToTheCap) {
    EXPECT_FLOAT_EQ(steer_->speed, 7.0f);  // the first enable counts too
    EXPECT_TRUE(alive_->activeSelf());
    EXPECT_FALSE(dead_->activeSelf());
    EXPECT_FALSE(hp_->HasTouch);
    reuse();
    EXPECT_FLOAT_EQ(steer_->speed, 7.5f);
    reuse();
    EXPECT_FLOAT_EQ(steer_->speed, 7.5f);
    EXPECT_EQ(hp_->rb.get(), chaser_->getComponent<engine::Rigidbody2D>());
    EXPECT_EQ(hp_->MouvementAi.get(), steer_);
}

// A weapon kill: point scored, steering off, dead eyes, and the chaser removed at the first step
// after the fourth facing tick that follows the hit.
TEST_F(AiHpTest, WeaponHitKillsScoresAndRemovesTheChaserAfterFourFacingTicks) {
    for (int i = 0; i < 40; ++i) eng_.headlessFrame();  // the facing ticks run from 0.7 s
    thrown("Lame", "arme", 12);
    ASSERT_TRUE(runUntilHit());
    const double hitTime = engine::Time::time();
    EXPECT_TRUE(engine::Log::contains("AI collision"));
    EXPECT_FALSE(steer_->enabled());
    EXPECT_FALSE(alive_->activeSelf());
    EXPECT_TRUE(dead_->activeSelf());
    EXPECT_FLOAT_EQ(bar_->TimeRecord, 1);
    EXPECT_FLOAT_EQ(bar_->Hp, 1);  // a weapon is not the player's body

    // Each facing tick counts down once; the step after the count passes 0 switches the chaser off.
    std::vector<double> countdownTimes;
    int last = hp_->time;
    EXPECT_EQ(last, 3);
    int frames = 0;
    while (chaser_->activeSelf() && frames < 200) {
        eng_.headlessFrame();
        ++frames;
        if (chaser_->activeSelf() && hp_->time != last) {
            EXPECT_EQ(hp_->time, last - 1);
            last = hp_->time;
            countdownTimes.push_back(engine::Time::time());
        }
    }
    ASSERT_EQ(countdownTimes.size(), 4u);
    for (std::size_t i = 1; i < countdownTimes.size(); ++i) EXPECT_NEAR(countdownTimes[i] - countdownTimes[i - 1], 0.4, 1e-3);
    ASSERT_FALSE(chaser_->activeSelf());
    const double removed = engine::Time::time();
    EXPECT_NEAR(removed, countdownTimes.back() + 0.02, 1e-3);
    EXPECT_GE(removed - hitTime, 1.2 - 1e-3);
    EXPECT_LE(removed - hitTime, 1.62 + 1e-3);
    EXPECT_FALSE(hp_->HasTouch);
    EXPECT_EQ(hp_->time, 3);
    EXPECT_FLOAT_EQ(bar_->TimeRecord, 1);  // one kill, one point

    // Back from the pool: alive, steering again, ready to be hit again.
    chaser_->setActive(true);
    EXPECT_TRUE(steer_->enabled());
    EXPECT_TRUE(alive_->activeSelf());
    EXPECT_FALSE(dead_->activeSelf());
}

TEST_F(AiHpTest, AKillAfterThePlayersDeathScoresNothing) {
    bar_->Hp = 0;
    thrown("Lame", "arme", 12);
    ASSERT_TRUE(runUntilHit());
    EXPECT_FLOAT_EQ(bar_->TimeRecord, 0);
}

TEST_F(AiHpTest, TouchingTheFirstPlayerHurtsOnceAndKillsTheChaserWithoutScore) {
    thrown("Cuisse", "membre", 8);
    ASSERT_TRUE(runUntilHit());
    EXPECT_NEAR(bar_->Hp, 0.85f, 1e-6f);
    EXPECT_FLOAT_EQ(bar_->TimeRecord, 0);
    EXPECT_FALSE(steer_->enabled());
    EXPECT_TRUE(dead_->activeSelf());

    // More contacts while dying change nothing.
    thrown("Pied", "membre", 8, -2);
    for (int i = 0; i < 20; ++i) eng_.headlessFrame();
    EXPECT_NEAR(bar_->Hp, 0.85f, 1e-6f);

    // A body that is neither a weapon nor the first player does nothing.
    for (const char* limb : {"Cuisse", "Pied"}) eng_.scene().find(limb)->setActive(false);
    reuse();
    thrown("Caisse", "Untagged", 0);
    for (int i = 0; i < 20; ++i) eng_.headlessFrame();
    EXPECT_FALSE(hp_->HasTouch);
    EXPECT_NEAR(bar_->Hp, 0.85f, 1e-6f);
}

// The chaser turns towards its steering, minus its sprite's angle offset, on each facing tick.
TEST_F(AiHpTest, FacingTickTurnsTheChaserAlongItsSteering) {
    hp_->angleRot = 30;
    steer_->setEnabled(false);  // keep the direction the test writes
    steer_->direction = {0, 1};
    eng_.headlessFrame();  // the chaser starts in this frame
    for (int i = 0; i < 34; ++i) eng_.headlessFrame();  // 0.68 s after its start: no tick yet
    EXPECT_NEAR(chaser_->transform().rotation(), 0, 1e-4f);
    eng_.headlessFrame();  // 0.70 s
    EXPECT_NEAR(std::remainder(chaser_->transform().rotation() - 60.0f, 360.0f), 0, 1e-3f);
    steer_->direction = {-1, -1};
    for (int i = 0; i < 19; ++i) eng_.headlessFrame();  // 1.08 s: still the last facing
    EXPECT_NEAR(std::remainder(chaser_->transform().rotation() - 60.0f, 360.0f), 0, 1e-3f);
    eng_.headlessFrame();  // 1.10 s
    EXPECT_NEAR(std::remainder(chaser_->transform().rotation() + 165.0f, 360.0f), 0, 1e-3f);
}

}  // namespace
}  // namespace game
