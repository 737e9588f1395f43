// The run's chasers: sent from the pool beside the player, hunting it, struck down by a weapon,
// biting, and a little faster each time they are sent again.
#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/ai_hp.h"
#include "game/fighter/player_direction.h"
#include "game/fighter/skinad.h"
#include "survival_fixture.h"

namespace survival_test {
namespace {

using game::SurvivalSpawner;

// Starts a run and keeps its spawner at hand with the timed sending held off, so a chaser appears
// when a test calls send(). The last test sets nextFire back to 0 to get the timed sending again.
class Chasers : public SurvivalScene {
protected:
    void SetUp() override {
        start();
        spawner = scene().findObjectOfType<SurvivalSpawner>();
        ASSERT_NE(spawner, nullptr);
        // Sent by the test only.
        spawner->nextFire = 1e9f;
    }
    static GameObject* part(GameObject& chaser, const char* name) { return chaser.findChild(name); }
    // The steering sits on the "bout2 Ai" child, not on the chaser's root, so that child has to
    // exist.
    static game::PlayerDirection* steering(GameObject& chaser) {
        return part(chaser, "bout2 Ai")->getComponent<game::PlayerDirection>();
    }
    engine::Vec2 torso() { return scene().find("Corps")->transform().position().xy(); }
    // A weapon part thrown at a point.
    void strike(engine::Vec2 at) {
        engine::Scene::BuildScope scope(scene());
        GameObject& blade = scene().createObject("Lame");
        blade.setTag("arme");
        blade.setLayer(9);
        // The blade starts 1.2 above the target and falls at 30 with gravity off, so it covers the
        // distance in about 0.04 seconds.
        blade.transform().setPosition(engine::Vec3{at + engine::Vec2{0, 1.2f}, 0});
        auto& body = blade.addComponent<engine::Rigidbody2D>();
        body.setGravityScale(0);
        blade.addComponent<engine::BoxCollider2D>().setSize({0.3f, 0.6f});
        body.setVelocity({0, -30});
    }
    SurvivalSpawner* spawner = nullptr;
};

TEST_F(Chasers, ComeInBesideThePlayerAsEnemyPartsThatNoDuelLookUpFinds) {
    GameObject* c = spawner->send();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(spawner->chasersSent, 1);
    EXPECT_EQ(c->tag(), game::SurvivalRun::kEraseTag);
    // The absolute value accepts a chaser on either side of the player.
    EXPECT_NEAR(std::fabs(part(*c, "Corps d Ai")->transform().position().x - torso().x), spawner->spawnDistance, 1.0f);
    for (game::skinad* p : c->getComponentsInChildren<game::skinad>()) {
        EXPECT_TRUE(p->AiPart);
        EXPECT_EQ(p->gameObject().layer(), 11);
        EXPECT_EQ(p->AIAllBody.get(), c);
        EXPECT_EQ(p->JoueurVIe.get(), &bar());
    }
    // The duel's names belong to the players alone.
    EXPECT_EQ(scene().findAll("Corps d", true).size(), 1u);
    EXPECT_EQ(scene().findAll("Tete (3)", true).size(), 1u);
    EXPECT_EQ(scene().findAll("Corps", true).size(), 1u);
    frames(1);
    game::PlayerDirection* steer = steering(*c);
    EXPECT_TRUE(steer->AI);
    EXPECT_FALSE(steer->IsHuman);
    // The first use already includes one gain, so the speed is above firstSpeed from the start.
    EXPECT_FLOAT_EQ(steer->speed, spawner->firstSpeed + game::Ai_HP::kSpeedGain);
}

TEST_F(Chasers, HuntThePlayer) {
    GameObject* c = spawner->send();
    ASSERT_NE(c, nullptr);
    // Both positions are read anew on each call, since the player can move as well as the chaser.
    const auto gap = [&] { return std::fabs(part(*c, "Corps d Ai")->transform().position().x - torso().x); };
    const float before = gap();
    frames(150);
    ASSERT_TRUE(c->activeSelf());
    EXPECT_LT(gap(), before - 4);
}

TEST_F(Chasers, AWeaponStrikeDownScoresAndTheChaserReturnsToThePoolFaster) {
    GameObject* c = spawner->send();
    ASSERT_NE(c, nullptr);
    frames(40);  // on its feet, past the first facing tick
    game::Ai_HP* life = part(*c, "bout2 Ai")->getComponent<game::Ai_HP>();
    strike(part(*c, "bout2 Ai")->transform().position().xy());
    for (int i = 0; i < 20 && !life->HasTouch; ++i) frames(1);
    ASSERT_TRUE(life->HasTouch);
    // HasTouch is set by a bite too; the score is what tells a strike from a bite, which leaves
    // TimeRecord at 0.
    EXPECT_GE(bar().TimeRecord, 1);
    EXPECT_FALSE(steering(*c)->enabled());
    // Steering stops at the hit, but the body may stay active for a while before it goes back to
    // the pool, hence the wait of up to 200 frames.
    for (int i = 0; i < 200 && c->activeSelf(); ++i) frames(1);
    EXPECT_FALSE(c->activeSelf());

    // Every use of a pooled chaser is faster, up to the cap.
    const float speed = steering(*c)->speed;
    // Switching the whole pool off before each send leaves its chasers free for reuse. Which one
    // gets picked is not assumed, so the fastest of the pool is compared with the earlier speed.
    for (int i = 0; i < 6; ++i) {
        for (auto& ref : spawner->pool()) ref->setActive(false);
        ASSERT_NE(spawner->send(), nullptr);
    }
    float fastest = 0;
    for (auto& ref : spawner->pool()) fastest = std::max(fastest, steering(*ref)->speed);
    EXPECT_GT(fastest, speed);
    EXPECT_LE(fastest, game::Ai_HP::kSpeedCap);
}

TEST_F(Chasers, ABiteCostsThePlayerAndTheChaserDies) {
    GameObject* c = spawner->send();
    ASSERT_NE(c, nullptr);
    game::Ai_HP* life = part(*c, "bout2 Ai")->getComponent<game::Ai_HP>();
    // No blade is thrown here: the chaser has to reach the player by itself within 600 frames.
    for (int i = 0; i < 600 && !life->HasTouch; ++i) frames(1);
    ASSERT_TRUE(life->HasTouch);
    // Health is measured from a full bar of 1, and the small margin absorbs float rounding.
    EXPECT_LE(bar().Hp, 1 - game::Ai_HP::kTouchDamage + 1e-4f);
    EXPECT_FLOAT_EQ(bar().TimeRecord, 0);
}

TEST_F(Chasers, ComeFasterAsTheRunGoesOnAndNeverPastTheFloor) {
    spawner->nextFire = 0;
    float previous = spawner->fireTime;
    int sent = 0;
    // Runs until twelve chasers have been sent, with 3000 frames as the limit so that a stalled
    // spawner fails the count below instead of looping forever.
    for (int i = 0; i < 3000 && sent < 12; ++i) {
        frames(1);
        if (spawner->chasersSent != sent) {
            sent = spawner->chasersSent;
            EXPECT_LE(spawner->fireTime, previous);
            previous = spawner->fireTime;
            for (auto& ref : spawner->pool()) ref->setActive(false);  // keep the pool free
            // Refilled after each send so that bites don't use up the player's health before the
            // twelfth chaser.
            bar().Hp = 1;
        }
    }
    EXPECT_EQ(sent, 12);
    // By the twelfth send fireTime must be under 3.5 - 1 = 2.5, yet not below minFireTime.
    EXPECT_LT(spawner->fireTime, 3.5f - 1);
    EXPECT_GE(spawner->fireTime, spawner->minFireTime);
}

}  // namespace
}  // namespace survival_test
