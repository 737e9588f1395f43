/*
 * Drives the fight rules by calling collision handlers directly with hand-made contacts, then
 * stepping the engine and reading the results. The weapon tests measure knockback, damage, clash
 * stun and cool-downs; the skinad tests cover what a struck body part does; the health bar tests
 * cover the knock-out, the win counts and the damage labels. Timers count fixed steps, so the
 * number of fixedStep calls before a check is part of the check. The fixtures share process-wide
 * state, the physics settings and the static instances, which they reset so that one test cannot
 * affect the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/canvas_game_play.h"
#include "game/core/endgame.h"
#include "game/core/game_manager.h"
#include "game/fighter/barre.h"
#include "game/fighter/collision_weapon.h"
#include "game/fighter/duel_camera.h"
#include "game/fighter/equilibre.h"
#include "game/fighter/player_direction.h"
#include "game/fighter/skinad.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

// Without gravity or drag, a body's velocity changes only through forces and contacts. The weapon
// tests need this to work a force back from a velocity.
Rigidbody2D& floatingBody(GameObject& o, float mass) {
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    rb.setDrag(0);
    rb.setAngularDrag(0);
    rb.setMass(mass);
    o.addComponent<engine::BoxCollider2D>().setSize({0.2f, 0.2f});
    return rb;
}

// Fills a contact by hand so that a handler can be called without a real collision. In the skinad
// tests the other object has no body or collider, so those two fields are null there. The number
// of points must fit the engine's points array, since the loop does not check it.
engine::Collision2D contactWith(GameObject& other, std::vector<Vec2> points, Vec2 relativeVelocity = {}) {
    engine::Collision2D c;
    c.gameObject = &other;
    c.rigidbody = other.getComponent<Rigidbody2D>();
    c.collider = other.getComponent<engine::Collider2D>();
    c.relativeVelocity = relativeVelocity;
    c.contactCount = static_cast<int>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) c.points[i].point = points[i];
    return c;
}

// A weapon part at the origin (depth 1) facing a struck body far away, so the only push the body
// gets is the weapon's force. The force is read back from one physics step: F = m * dv / dt.
class CollisionWeaponTest : public ::testing::Test {
protected:
    CollisionWeaponTest() {
        engine::Physics2D::resetSettings();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        gm_ = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
        GameObject& part = s.createObject("Lame");
        part.transform().setPosition({0, 0, 1});
        part.setLayer(9);
        weaponBody_ = &floatingBody(part, 1);
        weapon_ = &part.addComponent<CollisionWeapon>();
        // The four factors all differ, so an expected force also shows which one was applied: 2
        // for a weapon clash, 0.5 for the head, 0.25 for a limb and 0.75 for the torso.
        weapon_->chocpowerWeapon = 2;
        weapon_->chocpowerTete = 0.5f;
        weapon_->chocpowerMember = 0.25f;
        weapon_->chocpowerSmallMember = 0.75f;
        weapon_->DAMAGE = 0.3f;
        GameObject& hand = s.createObject("bout");
        hand_ = &hand.addComponent<PlayerDirection>();
        // The hand stays disabled; it is here to receive stunBras, which the clash test reads.
        hand_->setEnabled(false);
        weapon_->PlayerBout = hand;

        target_ = &s.createObject("Cible");
        target_->transform().setPosition({40, 40, 0});
        target_->setLayer(11);
        targetBody_ = &floatingBody(*target_, kTargetMass);
        GameObject& torso = s.createObject("Corps d");
        // Placed far from both the weapon and the target, so that no real contact disturbs its
        // velocity.
        torso.transform().setPosition({-40, 40, 0});
        torsoBody_ = &floatingBody(torso, kTargetMass);
        weapon_->CorpsDeAutreStick = *torsoBody_;
        bar_ = &s.createObject("Barre").addComponent<barre>();
        weapon_->AutreJoueur = *bar_;
    }
    ~CollisionWeaponTest() override {
        eng_.scene().clearAll();
        // The static instance outlives the scene, so it is reset once the object it pointed to is
        // gone.
        Skirmish::GameManager::instance.reset();
        engine::Physics2D::resetSettings();
    }

    // Strikes the target at `speed` (along +x) with the given tag and contact points and returns
    // the force the target received.
    Vec2 strike(const char* tag, float speed, std::vector<Vec2> points) {
        target_->setTag(tag);
        // The previous step moved both bodies, so they go back to their starting places. Otherwise
        // the direction from the weapon part to the contact point would drift between strikes.
        weaponBody_->transform().setPosition({0, 0, 1});
        target_->transform().setPosition({40, 40, 0});
        weaponBody_->setVelocity({speed, 0});
        targetBody_->setVelocity({0, 0});
        // The handler runs before the step, so the force it adds is turned into velocity by the
        // very next fixedStep. That same step also takes one off both cool-down timers.
        weapon_->onCollisionEnter2D(contactWith(*target_, std::move(points)));
        eng_.fixedStep();
        // Stops the weapon again so that it does not travel during the waiting steps between
        // strikes.
        weaponBody_->setVelocity({0, 0});
        // The target started at rest, so its velocity after one step is the whole change dv.
        return targetBody_->velocity() * (kTargetMass / engine::Time::fixedDeltaTime());
    }

    // The target and the torso share this mass, so one formula gives the force on either of them.
    static constexpr float kTargetMass = 2;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    Skirmish::GameManager* gm_ = nullptr;
    CollisionWeapon* weapon_ = nullptr;
    Rigidbody2D* weaponBody_ = nullptr;
    PlayerDirection* hand_ = nullptr;
    GameObject* target_ = nullptr;
    Rigidbody2D* targetBody_ = nullptr;
    Rigidbody2D* torsoBody_ = nullptr;
    barre* bar_ = nullptr;
};

void expectForce(Vec2 got, Vec2 want, const char* what) {
    // The tolerance is a thousandth of the expected length, but at least 0.001: a force of 160 may
    // be off by 0.16, and an expected zero by 0.001.
    const float tol = 1e-3f * std::max(1.0f, want.length());
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

TEST_F(CollisionWeaponTest, StrikeValueIsCappedAt200) {
    // The value is ten times the speed up to the cap: 3 gives 30, 20 reaches 200 exactly, and 90
    // gives 200 rather than 900.
    EXPECT_FLOAT_EQ(CollisionWeapon::strikeValue(3), 30);
    EXPECT_FLOAT_EQ(CollisionWeapon::strikeValue(20), 200);
    EXPECT_FLOAT_EQ(CollisionWeapon::strikeValue(90), 200);
}

// Only a hard blow to the torso or the head shakes the view.
TEST_F(CollisionWeaponTest, HardBlowsToTheBodyShakeTheView) {
    cameraDualJoystick* view = nullptr;
    {
        engine::Scene::BuildScope scope(eng_.scene());
        GameObject& cam = eng_.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>();
        view = &cam.addComponent<cameraDualJoystick>();
    }
    eng_.fixedStep();
    ASSERT_EQ(cameraDualJoystick::main(), view);
    struct Case {
        const char* tag;
        float speed;
        bool shakes;
    };
    // The same speed of 25 shakes the view for the head but not for a limb or a weapon, so the tag
    // matters as well as the speed. The head at 5 is the slow blow that must not shake it.
    for (const Case c : {Case{"tete", 25, true}, Case{"pointfaible", 12, true}, Case{"tete", 5, false},
                         Case{"membre", 25, false}, Case{"arme", 25, false}}) {
        for (int i = 0; i < 30; ++i) eng_.headlessFrame();  // cool-downs and any shake over
        // A shake left over from the previous case would make a case that expects none fail for
        // the wrong reason.
        ASSERT_FALSE(view->shaking());
        strike(c.tag, c.speed, {{1, 0}});
        EXPECT_EQ(view->shaking(), c.shakes) << c.tag << " at " << c.speed;
    }
}

TEST_F(CollisionWeaponTest, KnockbackAndDamageByTag) {
    eng_.fixedStep();  // start; the part was enabled with both timers at -1
    struct Case {
        const char* tag;
        float speed;
        Vec2 point;
        Vec2 force;  // expected on the struck body
        // Health runs from 0 to 1, so this is a fraction of a full bar.
        float hpLoss;
    };
    // All but one of the cases use speed 25, which would give 250 and is capped to this value.
    const float top = 200;
    const Case cases[] = {
        // A head hit at top speed: b = (200 + 150) / 3, not normalised.
        {"tete", 25, {1.5f, 0.5f}, Vec2{1.5f, 0.5f} * ((top + 150) / 3 * 0.5f), 0.3f / 1.2f},
        {"pointfaible", 25, {0, 2}, Vec2{0, 2} * ((top + 125) / 3 * 0.75f), 0.3f / 1.5f},
        // A limb: b = min((200 + 30) / 3, 40).
        {"membre", 25, {2, 0}, Vec2{2, 0} * (40 * 0.25f), 0.3f * 0.5f},
        // A slow limb hit: b = (10 + 30) / 3.
        {"membre", 1, {2, 0}, Vec2{2, 0} * ((10.0f + 30) / 3 * 0.25f), 0.3f * 0.5f},
        // A point on the part's own position gives no push.
        {"tete", 25, {0, 0}, {0, 0}, 0.3f / 1.2f},
        // No known tag: nothing but the timers.
        {"sol", 25, {1, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        // Refilled for each case, so that hpLoss is measured from a full bar and the losses do not
        // add up.
        bar_->Hp = 1;
        for (int i = 0; i < 11; ++i) eng_.fixedStep();  // both cool-downs over
        const Vec2 f = strike(c.tag, c.speed, {c.point});
        expectForce(f, c.force, c.tag);
        EXPECT_NEAR(bar_->Hp, 1 - c.hpLoss, 1e-5f) << c.tag;
        EXPECT_EQ(weapon_->TimeReCollision, 10 - 1) << c.tag;  // reset, then one step
        EXPECT_EQ(weapon_->TimeCollision, 5 - 1) << c.tag;
    }
}

TEST_F(CollisionWeaponTest, LimbHitAlsoPushesTheOpponentTorsoUnlessTwoPlayerSurvival) {
    eng_.fixedStep();
    // The torso must start at rest, as strike() resets only the target and the weapon part.
    torsoBody_->setVelocity({0, 0});
    strike("membre", 25, {{2, 0}});
    // The torso gets one and a half times the limb's force: 40 * 0.25 * 1.5 = 15, times the
    // point's 2 gives 30 along x. It is read from the same step that strike() ran.
    expectForce(torsoBody_->velocity() * (kTargetMass / engine::Time::fixedDeltaTime()), Vec2{2, 0} * (40 * 0.25f * 1.5f),
                "torso");

    // Both flags are set together; with them on, the limb hit must leave the torso still.
    gm_->Survival = true;
    gm_->TwoPlayerSurvival = true;
    // The cool-downs must be over first. Otherwise the torso would stay still simply because the
    // contact was blocked, and the check would prove nothing.
    for (int i = 0; i < 11; ++i) eng_.fixedStep();
    torsoBody_->setVelocity({0, 0});
    strike("membre", 25, {{2, 0}});
    EXPECT_EQ(torsoBody_->velocity(), (Vec2{0, 0}));
}

TEST_F(CollisionWeaponTest, WeaponClashGrowsPerPointCapsAndStunsTheArm) {
    eng_.fixedStep();
    // One point: b = 230 before the cap, stun (230 - 30) / 2 = 100; the unit vector includes the
    // part's depth of 1, so (1, 0, -1) / sqrt 2.
    Vec2 f = strike("arme", 25, {{1, 0}});
    // The capped 80 times the weapon factor 2 is 160. The x part of the unit vector is 0.707, so
    // the body gets about 113; the depth part is lost on a 2D body.
    expectForce(f, Vec2{1 / std::sqrt(2.0f), 0} * (80 * 2.0f), "one point");
    EXPECT_FLOAT_EQ(hand_->stunBras, 100);

    // Two points: the second starts from the capped 80, so 110 before the cap and a stun of 40.
    for (int i = 0; i < 11; ++i) eng_.fixedStep();
    f = strike("arme", 25, {{1, 0}, {0, 1}});
    const float u = 1 / std::sqrt(2.0f);
    // Each point adds its own push of 160 times its unit vector, one giving the x part and the
    // other the y part.
    expectForce(f, Vec2{u, u} * (80 * 2.0f), "two points");
    // The stun comes from the last point, (110 - 30) / 2 = 40. It replaces the value of 100 from
    // the first point instead of adding to it.
    EXPECT_FLOAT_EQ(hand_->stunBras, 40);

    // A slow clash keeps its small value: b = 2 * 10 + 30 = 50, a stun of 10.
    for (int i = 0; i < 11; ++i) eng_.fixedStep();
    f = strike("arme", 2, {{0, 0}});
    EXPECT_EQ(f, (Vec2{0, 0}));  // the point on the part itself: zero unit vector
    EXPECT_FLOAT_EQ(hand_->stunBras, 10);
}

TEST_F(CollisionWeaponTest, CooldownsBlockKnockbackForTenStepsAndDamageForFive) {
    // Smaller than the fixture's damage because seven hits land in this test. At 0.05 each they
    // take 0.35 in total, while the fixture's 0.3 would cost 0.25 a hit and empty the bar at the
    // fourth.
    weapon_->DAMAGE = 0.06f;
    const float loss = 0.06f / 1.2f;
    eng_.fixedStep();
    strike("tete", 25, {{1, 0}});  // knockback on step 0; strike() then runs step 1
    EXPECT_NEAR(bar_->Hp, 1 - loss, 1e-5f);
    int hits = 1;
    // Contacts on steps 1 to 5 after the knockback: nothing; 6 to 10: damage again, the timers
    // keep running; 11: knockback again.
    for (int step = 1; step <= 11; ++step) {
        // Each call ends with one step, so the loop index is also the number of steps since the
        // first knockback.
        const Vec2 f = strike("tete", 25, {{1, 0}});
        if (step >= 6) ++hits;
        EXPECT_NEAR(bar_->Hp, 1 - loss * static_cast<float>(hits), 1e-4f) << step;
        // Compares two truths: the force must be zero before step 11 and must not be zero on step
        // 11.
        EXPECT_EQ(f == (Vec2{0, 0}), step < 11) << step;
    }
    // The knockback on step 11 set the timer back to 10 and strike() then ran one step.
    EXPECT_EQ(weapon_->TimeReCollision, 9);
}

TEST_F(CollisionWeaponTest, AttackOnlyEnemyFiltersByTheOpponentsBodyLayer) {
    eng_.fixedStep();
    // With this filter on and BlueObject set, layer 8 counts as the weapon's own side and layer 11
    // as the opponent's.
    weapon_->AttackOnlyEnnemy = true;
    weapon_->BlueObject = true;
    target_->setLayer(8);  // own side: ignored entirely
    EXPECT_EQ(strike("tete", 25, {{1, 0}}), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(bar_->Hp, 1);
    target_->setLayer(11);
    // No waiting steps come before this strike, so its push also shows that the ignored contact
    // did not start the cool-downs.
    EXPECT_NE(strike("tete", 25, {{1, 0}}), (Vec2{0, 0}));
    EXPECT_LT(bar_->Hp, 1);
}

// --- skinad

class SkinadTest : public ::testing::Test {
protected:
    SkinadTest() {
        engine::Physics2D::resetSettings();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        gm_ = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
        GameObject& root = s.createObject("Perso");
        // Both torsos hang under the same root as the struck part. The fixture gives skin_ no
        // reference to them, so the weapon-hit test also shows that it finds them itself.
        for (const char* name : {"Corps", "Corps 2"}) {
            GameObject& t = s.createObject(name, &root);
            t.setLayer(8);
            torsos_.push_back(&t.addComponent<Equilibre>());
        }
        part_ = &s.createObject("Bras", &root);
        part_->setLayer(8);
        skin_ = &part_->addComponent<skinad>();
        // Stands outside the root and on layer 11, so it acts as a part of the other fighter.
        other_ = &s.createObject("Tibia d");
        other_->setLayer(11);
    }
    ~SkinadTest() override {
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
    }

    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    Skirmish::GameManager* gm_ = nullptr;
    std::vector<Equilibre*> torsos_;
    GameObject* part_ = nullptr;
    skinad* skin_ = nullptr;
    GameObject* other_ = nullptr;
};

TEST_F(SkinadTest, FourQuickContactsWithFightersMakeThePartIntangibleForAWhile) {
    eng_.fixedStep();
    EXPECT_EQ(skin_->layer, 8);
    // The counter idles at -1 and each contact adds 20, so three contacts reach 59 and the fourth
    // reaches 79, where the part changes layer.
    for (int i = 0; i < 3; ++i) skin_->onCollisionEnter2D(contactWith(*other_, {{0, 0}}));
    EXPECT_EQ(part_->layer(), 8);  // 59: not yet
    skin_->onCollisionEnter2D(contactWith(*other_, {{0, 0}}));
    EXPECT_EQ(skin_->invincib, 79);
    EXPECT_EQ(part_->layer(), skinad::kIntangibleLayer);
    // The counter loses one per step, so 78 steps leave it at 1 and the part is still intangible.
    for (int i = 0; i < 78; ++i) eng_.fixedStep();
    EXPECT_EQ(part_->layer(), skinad::kIntangibleLayer);
    eng_.fixedStep();  // the counter reaches 0
    EXPECT_EQ(part_->layer(), 8);
    eng_.fixedStep();
    EXPECT_EQ(skin_->invincib, -1);  // idle again

    // Contacts with non-fighter layers do not count.
    other_->setLayer(0);
    // Five contacts would be more than enough to trigger the change if they counted.
    for (int i = 0; i < 5; ++i) skin_->onCollisionEnter2D(contactWith(*other_, {{0, 0}}));
    EXPECT_EQ(part_->layer(), 8);
}

TEST_F(SkinadTest, TwoPlayerSurvivalReturnsFighterPartsToTheSharedLayer) {
    gm_->Survival = true;
    gm_->TwoPlayerSurvival = true;
    // Set before the first step, so 11 is the layer the part starts with. In this mode it must
    // still come back on 8 and not on 11.
    part_->setLayer(11);
    eng_.fixedStep();
    for (int i = 0; i < 4; ++i) skin_->onCollisionEnter2D(contactWith(*other_, {{0, 0}}));
    for (int i = 0; i < 79; ++i) eng_.fixedStep();
    EXPECT_EQ(part_->layer(), 8);
}

TEST_F(SkinadTest, WeaponHitStunsBothTorsoBalances) {
    eng_.fixedStep();
    // Cleared after the first step, so that the expected stun is measured from a known value.
    for (Equilibre* e : torsos_) e->stun = 0;
    other_->setTag("arme");
    skin_->onCollisionEnter2D(contactWith(*other_, {{0, 0}}, {3, 4}));
    // The relative velocity (3, 4) has length 5, so the stun is 3 * 5 + 100 = 115 on both torsos.
    for (Equilibre* e : torsos_) EXPECT_FLOAT_EQ(e->stun, 3 * 5 + 100);
    // After the hit, equil is left pointing at the second torso.
    EXPECT_EQ(skin_->equil.get(), torsos_[1]);
}

TEST_F(SkinadTest, HardHitTurnsAChaserLimpAndHidesItLater) {
    engine::Scene& s = eng_.scene();
    GameObject* enemy = nullptr;
    PlayerDirection* steer = nullptr;
    barre* bar = nullptr;
    {
        engine::Scene::BuildScope scope(s);
        enemy = &s.createObject("Chaser");
        GameObject& hand = s.createObject("bout2", enemy);
        steer = &hand.addComponent<PlayerDirection>();
        steer->AI = true;
        skin_->AiPart = true;
        skin_->Player1 = true;
        skin_->AIAllBody = *enemy;
        skin_->FollowPlayer1 = *steer;
        skin_->corpsCode1 = *torsos_[0];
        skin_->corpsCode2 = *torsos_[1];
        skin_->BoutAi = hand;
        skin_->BonusScore = 0.5f;
        // The part moves under the chaser before the first step, so it belongs to the body that is
        // hidden later.
        part_->setParent(enemy);
        bar = &s.createObject("BarreGauche").addComponent<barre>();
        skin_->JoueurVIe = *bar;
    }
    eng_.fixedStep();
    other_->setTag("arme");
    // Slower than ImpactPower (10): balance off but still steering.
    skin_->onCollisionEnter2D(contactWith(*other_, {{0, 0}}, {6, 0}));
    EXPECT_TRUE(steer->enabled());
    // Speed 6 is under the limit, so no score is given.
    EXPECT_FLOAT_EQ(bar->TimeRecord, 0);
    skin_->onCollisionEnter2D(contactWith(*other_, {{0, 0}}, {12, 0}));
    EXPECT_FALSE(steer->enabled());
    EXPECT_FALSE(torsos_[0]->enabled());
    // The limp phase is a countdown of fixed steps, and it runs until the chaser is hidden.
    EXPECT_EQ(skin_->Desactive, 100);
    EXPECT_FLOAT_EQ(bar->TimeRecord, 1.5f);
    // A second hard hit on a limp chaser scores nothing more.
    skin_->onCollisionEnter2D(contactWith(*other_, {{0, 0}}, {12, 0}));
    EXPECT_FLOAT_EQ(bar->TimeRecord, 1.5f);

    // 99 steps bring the countdown to 1, so the chaser is still active; the hundredth hides it.
    for (int i = 0; i < 99; ++i) eng_.fixedStep();
    EXPECT_TRUE(enemy->activeSelf());
    eng_.fixedStep();
    EXPECT_FALSE(enemy->activeSelf());  // hidden, and reset for the pool
    // At -5 the countdown is idle. Steering and balance are switched on again although the object
    // is inactive, so it is ready to be used again.
    EXPECT_EQ(skin_->Desactive, -5);
    EXPECT_TRUE(steer->enabled());
    EXPECT_TRUE(torsos_[0]->enabled());
}

TEST_F(SkinadTest, ChaserContactHurtsThePlayerItTouches) {
    engine::Scene& s = eng_.scene();
    barre* bar = nullptr;
    GameObject* player = nullptr;
    {
        engine::Scene::BuildScope scope(s);
        GameObject& hand = s.createObject("bout2");
        auto& steer = hand.addComponent<PlayerDirection>();
        steer.AI = true;
        skin_->AiPart = true;
        skin_->FollowPlayer1 = steer;
        bar = &s.createObject("BarreGauche").addComponent<barre>();
        skin_->JoueurVIe = *bar;
        GameObject& blue = s.createObject("Perso");
        player = &s.createObject("Cuisse", &blue);
        player->setLayer(8);
    }
    eng_.fixedStep();
    skin_->onCollisionEnter2D(contactWith(*player, {{0, 0}}));
    EXPECT_NEAR(bar->Hp, 1 - skinad::kChaserTouchDamage, 1e-6f);
    // A part with this name is exempt, so the second contact must leave the health as the first
    // one left it.
    player->setName("Slice Teleportation");
    skin_->onCollisionEnter2D(contactWith(*player, {{0, 0}}));
    EXPECT_NEAR(bar->Hp, 1 - skinad::kChaserTouchDamage, 1e-6f);
}

// --- barre

class HealthBarTest : public ::testing::Test {
protected:
    HealthBarTest() {
        engine::Physics2D::resetSettings();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        gm_ = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
        for (const char* name : {"Tete", "Tete (3)"}) heads_.push_back(&floatingBody(s.createObject(name), 1));
        GameObject& frame = s.createObject("BarreDroite");
        GameObject& fill = s.createObject("Barre", &frame);
        // The fill's height of 0.4 is not the default of 1, so the HeightBarre check shows that
        // the bar reads it from the transform.
        fill.transform().setLocalScale({1, 0.4f, 1});
        bar_ = &fill.addComponent<barre>();
        bar_->playerOne = true;  // the second fighter's bar: emptying it is a win for the first
        screen_ = &s.createObject("CanvasGamePlay").addComponent<CanvasGamePlay>();
        GameObject& zone = s.createObject("Piques");
        zoneCollider_ = &zone.addComponent<engine::BoxCollider2D>();
        zone_ = &zone.addComponent<endgame>();
        GameObject& banner = s.createObject("EndMessage");
        banner.addComponent<engine::SpriteRenderer>().setEnabled(false);
    }
    ~HealthBarTest() override {
        eng_.scene().clearAll();
        // Both static instances outlive the scene and would otherwise still be set when the next
        // test starts.
        Skirmish::GameManager::instance.reset();
        CanvasGamePlay::instance.reset();
    }

    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    Skirmish::GameManager* gm_ = nullptr;
    std::vector<Rigidbody2D*> heads_;
    barre* bar_ = nullptr;
    CanvasGamePlay* screen_ = nullptr;
    engine::BoxCollider2D* zoneCollider_ = nullptr;
    endgame* zone_ = nullptr;
};

TEST_F(HealthBarTest, KnockOutClampsHealthCountsTheWinnerOnceAndClosesTheZones) {
    eng_.fixedStep();
    EXPECT_FLOAT_EQ(bar_->HeightBarre, 0.4f);
    // Below zero on purpose, as a strong last hit can take more than is left.
    bar_->Hp = -0.35f;
    eng_.fixedStep();
    EXPECT_FLOAT_EQ(bar_->Hp, 0);
    EXPECT_TRUE(bar_->STOP);
    EXPECT_EQ(gm_->GaucheVictory, 1);
    EXPECT_EQ(gm_->DroiteVictory, 0);
    EXPECT_EQ(gm_->nombreParty, 0);  // the knock-out counts the winner only
    EXPECT_EQ(screen_->shownWinner(), 1);
    for (Rigidbody2D* head : heads_) EXPECT_EQ(head->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_FALSE(zoneCollider_->enabled());
    EXPECT_TRUE(zone_->STOP);
    EXPECT_TRUE(endgame::roundEnded(eng_.scene()));
    // The bar shows empty: shrunk to nothing at its left end.
    EXPECT_FLOAT_EQ(bar_->transform().localScale().x, 0);
    // The bar shrinks around its centre, so it also shifts by half of the lost width: (0 - 1) / 2
    // = -0.5.
    EXPECT_FLOAT_EQ(bar_->transform().localPosition().x, -0.5f);

    // Health is still clamped after the round has ended, but the win must not be counted again.
    bar_->Hp = -0.1f;
    for (int i = 0; i < 5; ++i) eng_.fixedStep();
    EXPECT_FLOAT_EQ(bar_->Hp, 0);
    EXPECT_EQ(gm_->GaucheVictory, 1);

    // A lethal-zone touch after the knock-out changes nothing either.
    GameObject& red = eng_.scene().createObject("Tibia d");
    // Layer 11 is the second fighter's side, so this touch would otherwise be a reason to count a
    // win.
    red.setLayer(11);
    zone_->onCollisionEnter2D(contactWith(red, {{0, 0}}));
    EXPECT_EQ(gm_->GaucheVictory, 1);
    EXPECT_EQ(gm_->nombreParty, 0);
}

TEST_F(HealthBarTest, KnockOutAfterALethalZoneEndingOnlyClampsTheHealth) {
    eng_.fixedStep();
    GameObject& blue = eng_.scene().createObject("Cuisse");
    blue.setLayer(8);
    // The first fighter touches the zone, so the second one wins and the round is over before any
    // bar is empty.
    zone_->onCollisionEnter2D(contactWith(blue, {{0, 0}}));
    EXPECT_EQ(gm_->DroiteVictory, 1);
    EXPECT_EQ(screen_->shownWinner(), 2);

    bar_->Hp = -0.2f;
    eng_.fixedStep();
    EXPECT_FLOAT_EQ(bar_->Hp, 0);
    EXPECT_TRUE(bar_->STOP);
    // Emptying this bar normally counts for the first fighter; the round already has a winner, so
    // the counts and the screen stay as they are.
    EXPECT_EQ(gm_->GaucheVictory, 0);
    EXPECT_EQ(gm_->DroiteVictory, 1);
    EXPECT_EQ(screen_->shownWinner(), 2);
}

TEST_F(HealthBarTest, SurvivalBarDoesNotEndTheDuelRound) {
    // Setting this to false puts the bar in survival mode. Emptying it then freezes the first head
    // alone, counts no win and leaves the zones enabled.
    bar_->SurvivalModeOff = false;
    eng_.fixedStep();
    bar_->Hp = 0;
    eng_.fixedStep();
    EXPECT_TRUE(bar_->STOP);
    EXPECT_EQ(heads_[0]->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(heads_[1]->constraints(), 0);
    EXPECT_EQ(gm_->GaucheVictory + gm_->DroiteVictory, 0);
    EXPECT_TRUE(zoneCollider_->enabled());
}

TEST_F(HealthBarTest, DamageLabelsShowForAHundredStepsAfterEachChange) {
    engine::SpriteRenderer* label = nullptr;
    {
        engine::Scene::BuildScope scope(eng_.scene());
        label = &eng_.scene().createObject("Label").addComponent<engine::SpriteRenderer>();
        bar_->TexteRouge = *label;
    }
    eng_.fixedStep();  // start arms the labels too: shown on the first 100 steps
    // With the step above this makes 100 steps, the last one on which the label is still visible.
    for (int i = 0; i < 99; ++i) eng_.fixedStep();
    EXPECT_FLOAT_EQ(label->color.a, 1);
    eng_.fixedStep();
    EXPECT_FLOAT_EQ(label->color.a, 0);
    bar_->Hp = 0.8f;
    eng_.fixedStep();
    EXPECT_FLOAT_EQ(label->color.a, 1);
    // HpMemo follows the health on the step that notices the change, so an unchanged value does
    // not start the label time again.
    EXPECT_FLOAT_EQ(bar_->HpMemo, 0.8f);
    for (int i = 0; i < 99; ++i) eng_.fixedStep();
    EXPECT_FLOAT_EQ(label->color.a, 1);
    eng_.fixedStep();
    EXPECT_FLOAT_EQ(label->color.a, 0);
    EXPECT_FLOAT_EQ(bar_->transform().localScale().x, 0.8f);
    // The shift is half of the lost width: (0.8 - 1) / 2 = -0.1.
    EXPECT_NEAR(bar_->transform().localPosition().x, -0.1f, 1e-6f);
}

}  // namespace
}  // namespace game
