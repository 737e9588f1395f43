/*
 * Runs the fighter's body components inside a real physics world and checks the motion and state
 * they produce. Tests place bodies with body(), advance with steps(), and compare against
 * distances worked out from the 0.02 s step. Leg tests use a derived fixture that hangs two
 * jointed legs from fixed hips. The facing test advances whole frames instead of bare physics
 * steps. Many tests switch gravity off, so that movement comes from the component under test or
 * from a velocity the test sets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/bouclier_ability.h"
#include "game/fighter/colide_reset_jump.h"
#include "game/prefabs/fighter_prefab.h"
#include "game/fighter/destroy_in_time.h"
#include "game/fighter/equilibre.h"
#include "game/fighter/jambe.h"
#include "game/fighter/pied.h"
#include "game/fighter/player_direction.h"
#include "game/fighter/skin_orientation.h"

namespace game {
namespace {

using engine::Vec2;

// Time and Physics2D settings are static, so a test that changes gravity would affect the next
// one; the constructor resets them. With the step fixed at 0.02 s, a speed of 10 covers 0.2 units
// a step.
class FighterPartsTest : public ::testing::Test {
protected:
    FighterPartsTest() {
        engine::Engine::resetTime();
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Physics2D::resetSettings();
    }
    // Empties the scene while both engine and physics world are still alive. Members are destroyed
    // only after this body, world_ before eng_, so bodies left in the scene would outlive their
    // world.
    ~FighterPartsTest() override { eng_.scene().clearAll(); }

    // Adds no collider, so the part passes through others until the caller gives it a shape.
    engine::GameObject& body(const char* name, Vec2 at, float mass = 1) {
        auto& o = eng_.scene().createObject(name);
        o.transform().setPosition(engine::Vec3{at, 0});
        o.addComponent<engine::Rigidbody2D>().setMass(mass);
        return o;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng_.fixedStep();
    }
    // A weapon part flying left towards the origin.
    void bladeFlyingLeftFrom(Vec2 at) {
        auto& blade = body("Blade", at);
        blade.setTag("arme");
        blade.addComponent<engine::CircleCollider2D>().setRadius(0.3f);
        blade.getComponent<engine::Rigidbody2D>()->setVelocity({-10, 0});
    }

    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
};

// ---------------------------------------------------------------- Equilibre

engine::Rigidbody2D& torsoPart(engine::Scene& s, float degrees) {
    // The tilt is set before Equilibre is added, so the component meets the body already at its
    // starting angle.
    auto& o = s.createObject("Corps");
    auto& rb = o.addComponent<engine::Rigidbody2D>();
    o.addComponent<engine::CircleCollider2D>().setRadius(0.3f);
    rb.setRotation(degrees);
    o.addComponent<Equilibre>();
    return rb;
}

TEST_F(FighterPartsTest, EquilibreTurnsATiltedTorsoBackUpright) {
    engine::Physics2D::setGravity({0, 0});
    engine::Rigidbody2D& rb = torsoPart(eng_.scene(), 40);
    auto& eq = *rb.getComponent<Equilibre>();
    steps(1);
    // rot is the sine of half the tilt: for 40 degrees, sin 20 = 0.342. The correction is -5000
    // times that, about -1710 degrees per second.
    EXPECT_NEAR(eq.rot, std::sin(20 * engine::kDegToRad), 1e-4f);
    EXPECT_NEAR(eq.revSpeed, -5000 * std::sin(20 * engine::kDegToRad), 0.1f);
    EXPECT_EQ(eq.equil.get(), &eq);
    steps(1);  // the correction read on one step turns the body on the next
    // One step at -1710 turns the body by -34.2 degrees, which leaves it near 5.8.
    EXPECT_NEAR(rb.rotation(), 40 + eq.revSpeed * 0.02f, 0.5f);
    // It reads the angle before each step's turn, so it overshoots a little and settles.
    steps(60);
    EXPECT_LT(std::fabs(rb.rotation()), 1.0f);
}

TEST_F(FighterPartsTest, EquilibreTakesTheShortWayBackFromAnyNumberOfTurns) {
    // A torso that has spun round (370 is upright plus 10) must not swing a full turn to 0 or 720.
    engine::Physics2D::setGravity({0, 0});
    // Reduced to a single turn, these starts are -10, 10, 10 and 5 degrees from upright, while the
    // raw angle keeps counting whole turns.
    for (float start : {350.0f, 370.0f, -350.0f, 725.0f}) {
        SCOPED_TRACE(start);
        engine::Rigidbody2D& rb = torsoPart(eng_.scene(), start);
        float far = 0;
        for (int i = 0; i < 60; ++i) {
            steps(1);
            // The largest tilt is tracked at each step because the final angle alone would not
            // reveal a full swing round; going the long way would pass through 180.
            far = std::max(far, std::fabs(engine::math::normalizeAngle(rb.rotation())));
        }
        EXPECT_LT(far, 20.0f);
        EXPECT_LT(std::fabs(engine::math::normalizeAngle(rb.rotation())), 1.0f);
        eng_.scene().destroy(rb.gameObject());
        // A frame runs after the destroy so that the old torso is gone before the next is created
        // at the same spot, where their circles would push each other apart.
        eng_.headlessFrame();
    }
}

TEST_F(FighterPartsTest, EquilibreStunOfOneHundredSwitchesTheBalanceOffForTwentyFiveSteps) {
    engine::Physics2D::setGravity({0, 0});
    engine::Rigidbody2D& rb = torsoPart(eng_.scene(), 0);
    auto& eq = *rb.getComponent<Equilibre>();
    steps(1);
    eq.stun = 100;
    rb.setAngularVelocity(90);  // knocked: spinning freely while stunned
    int off = 0;
    // The cap on off ends the loop if stun never drops; the count check below then fails instead
    // of the test hanging.
    while (eq.stun >= 1 && off < 100) {
        steps(1);
        ++off;
    }
    EXPECT_EQ(off, 25);
    // Spinning freely at 90 degrees per second for 25 steps of 0.02 s gives 45 degrees. The factor
    // 0.8 lowers the bound to 36, which leaves room for some loss of speed.
    EXPECT_GT(rb.rotation(), 25 * 90 * 0.02f * 0.8f);  // it kept spinning all that time
    steps(80);
    EXPECT_LT(std::fabs(engine::math::normalizeAngle(rb.rotation())), 2.0f);
}

// ---------------------------------------------------------------- Jambe

// Hip and knee of one leg with their hinges, a steering hand, and a second leg for the phase machine.
class JambeTest : public FighterPartsTest {
protected:
    JambeTest() {
        engine::Physics2D::setGravity({0, 0});
        // The scope stays open to the end of the constructor, so the links between the two legs
        // are in place before it closes. They can only be set after the loop, once both legs
        // exist.
        engine::Scene::BuildScope scope(eng_.scene());
        // Kinematic hips hold still while the legs pull on them. The anchors line up by position:
        // a thigh at 1.5 plus 0.5 puts the hip joint at 2, the height of the hips, and a shin at
        // 0.5 plus 0.5 puts the knee at 1.
        auto& hips = body("Hips", {0, 2}, 4);
        hips.getComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
        auto& hand = eng_.scene().createObject("bout");
        steer_ = &hand.addComponent<PlayerDirection>();
        for (int i = 0; i < 2; ++i) {
            auto& thigh = body(i ? "Thigh 2" : "Thigh", {0, 1.5f});
            auto& hip = thigh.addComponent<engine::HingeJoint2D>();
            hip.setConnectedBody(hips.getComponent<engine::Rigidbody2D>());
            hip.setAnchor({0, 0.5f});
            hip.setUseLimits(true);
            hip.setLimits({-60, 60});
            auto& shin = body(i ? "Shin 2" : "Shin", {0, 0.5f});
            auto& knee = shin.addComponent<engine::HingeJoint2D>();
            knee.setConnectedBody(thigh.getComponent<engine::Rigidbody2D>());
            knee.setAnchor({0, 0.5f});
            knee.setUseLimits(true);
            // A narrow starting range that matches none of the ranges the tests expect from Jambe,
            // so an expected value shows that the leg really wrote it.
            knee.setLimits({-5, 5});
            auto& leg = thigh.addComponent<Jambe>();
            leg.rb = thigh.getComponent<engine::Rigidbody2D>();
            leg.DirectionBras = hand;
            leg.pied = shin;
            leg.revSpeed = 300;
            // The legs start in opposite phases: index 0 in state 2, index 1 in state 1.
            leg.state = i ? 1 : 2;
            legs_[i] = &leg;
            knees_[i] = &knee;
            hips_[i] = &hip;
        }
        legs_[0]->jambe2 = legs_[1]->gameObject();
        legs_[1]->jambe2 = legs_[0]->gameObject();
    }
    void steer(float x) {
        // The hand's steering as the legs read it; the hand itself is not stepped here.
        steer_->setEnabled(false);
        // The component is switched off first so that it cannot overwrite the direction written
        // here.
        steer_->direction = {x, 0};
    }

    PlayerDirection* steer_ = nullptr;
    Jambe* legs_[2] = {};
    engine::HingeJoint2D* knees_[2] = {};
    engine::HingeJoint2D* hips_[2] = {};
};

// Exact zero and small steering are different cases. At zero the range depends on the state, -40
// to 0 or 0 to 40; at 0.05 or -0.1 the function returns false and the knee is to be left alone.
// From 0.11 the sign picks 0 to 90 or -90 to 0 whatever the state, and either input can supply it.
TEST_F(JambeTest, KneeLimitsFollowTheSteering) {
    struct Case {
        float sx, wx;
        int state;
        bool set;
        float min, max;
    };
    const Case cases[] = {
        {0, 0, 1, true, -40, 0},      {0, 0, 2, true, 0, 40},      {0.05f, 0, 1, false, 0, 0},
        {-0.1f, 0, 2, false, 0, 0},   {0.11f, 0, 1, true, 0, 90},  {-0.5f, 0, 2, true, -90, 0},
        {0, 0.3f, 1, true, 0, 90},    {0, -0.2f, 1, true, -90, 0}, {0.5f, -0.5f, 2, true, 0, 90},
        {0, 0.05f, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Values that no case expects, so a call that returns true without filling in the limits
        // is caught.
        float mn = 123, mx = 456;
        EXPECT_EQ(Jambe::kneeLimitsFor(c.sx, c.wx, c.state, mn, mx), c.set) << c.sx << " " << c.wx;
        if (c.set) {
            EXPECT_EQ(mn, c.min) << c.sx << " " << c.wx << " " << c.state;
            EXPECT_EQ(mx, c.max) << c.sx << " " << c.wx << " " << c.state;
        }
    }
}

TEST_F(JambeTest, KneeHingeTakesTheLimitsAndKeepsThemForSmallSteering) {
    steer(0.5f);
    steps(1);
    EXPECT_EQ(knees_[0]->limits().min, 0);
    EXPECT_EQ(knees_[0]->limits().max, 90);
    steer(0.05f);  // within the dead band: unchanged
    steps(3);
    EXPECT_EQ(knees_[0]->limits().max, 90);
    EXPECT_EQ(knees_[1]->limits().max, 90);
    steer(-0.3f);
    steps(1);
    EXPECT_EQ(knees_[1]->limits().min, -90);
    EXPECT_EQ(knees_[1]->limits().max, 0);
    // Unlike 0.05, exact zero does rewrite the limits, and since the legs are in different states
    // the two knees now get different ranges.
    steer(0);
    steps(1);
    EXPECT_EQ(knees_[0]->limits().min, 0);  // front leg, state 2
    EXPECT_EQ(knees_[0]->limits().max, 40);
    EXPECT_EQ(knees_[1]->limits().min, -40);  // back leg, state 1
    EXPECT_EQ(knees_[1]->limits().max, 0);
}

TEST_F(JambeTest, LegsSwingApartAndSwapOnlyWhenSteeredSideways) {
    steer(0);
    steps(40);
    // Standing: the legs swing apart to the hip limits and stay there.
    EXPECT_EQ(legs_[0]->state, 2);
    EXPECT_EQ(legs_[1]->state, 1);
    // The hinges allow 60 degrees either way, so passing 45 shows the legs really spread, in
    // opposite directions.
    EXPECT_LT(hips_[0]->jointAngle(), -45);
    EXPECT_GT(hips_[1]->jointAngle(), 45);
    // Steered hard: the legs reverse each time both have passed 45 degrees.
    steer(1);
    int swaps = 0, same = 0, last = legs_[0]->state;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        if (legs_[0]->state == legs_[1]->state) ++same;  // a swap passes through one such step
        // Counts a swap and remembers the new state in one statement; the comma keeps both under
        // the if.
        if (legs_[0]->state != last) ++swaps, last = legs_[0]->state;
    }
    EXPECT_GE(swaps, 6);
    // The two legs change state one step apart, so steps with equal states may not outnumber the
    // swaps. More would mean the legs were stuck in the same phase.
    EXPECT_LE(same, swaps);
    // A gentle push (0.4 or less) never reverses them.
    steer(0.4f);
    // The push starts from the middle of a stride, so 30 steps let a swap already under way finish
    // before the state is sampled.
    steps(30);
    last = legs_[0]->state;
    steps(100);
    EXPECT_EQ(legs_[0]->state, last);
}

// A normal swap passes through a single step with equal states. Waiting for the third step keeps
// the repair from interfering with it, while legs that really share a phase are still separated.
TEST_F(JambeTest, TwoLegsInTheSamePhaseAreSplitAfterThreeSteps) {
    steer(0);
    legs_[1]->state = 2;
    steps(2);
    EXPECT_EQ(legs_[0]->state, 2);
    EXPECT_EQ(legs_[1]->state, 2);
    steps(1);  // the first leg's third step decides: it keeps its phase, the other flips
    EXPECT_EQ(legs_[0]->state, 2);
    EXPECT_EQ(legs_[1]->state, 1);
}

TEST_F(JambeTest, ALegWithoutItsHingeDoesNothing) {
    legs_[0]->gameObject().getComponent<engine::HingeJoint2D>()->setEnabled(false);
    eng_.scene().destroy(*legs_[0]->gameObject().getComponent<engine::HingeJoint2D>());
    steer(1);
    steps(3);
    // The leg without a hinge does not even advance its counter, while its partner counts three
    // steps, so one broken leg does not stop the other.
    EXPECT_EQ(legs_[0]->time, 0);
    EXPECT_EQ(legs_[1]->time, 3);
}

// ---------------------------------------------------------------- Pied

TEST_F(FighterPartsTest, FootOnTheGroundLiftsTheBodyForAtMostOneHundredAndOneSteps) {
    // The floor's top lies at y 0. The foot, with radius 0.2 at height 0.3, starts 0.1 above it
    // and sinks 0.04 a step, so it lands within a few steps.
    engine::Physics2D::setGravity({0, 0});
    auto& ground = eng_.scene().createObject("Floor");
    ground.setTag("sol");
    ground.transform().setPosition(engine::Vec3{0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider2D>().setSize({20, 1});
    auto& hand = eng_.scene().createObject("bout");
    auto& pd = hand.addComponent<PlayerDirection>();
    pd.setEnabled(false);
    // The lifted body is kept apart from the foot, so the lift cannot pull the foot off the
    // ground. Contact lasts, and the lift has to end through its own limit.
    auto& lifted = body("Hips", {5, 5});
    auto& foot = body("Foot", {0, 0.3f});
    foot.addComponent<engine::CircleCollider2D>().setRadius(0.2f);
    foot.getComponent<engine::Rigidbody2D>()->setVelocity({0, -2});
    auto& pied = foot.addComponent<Pied>();
    pied.rg = lifted.getComponent<engine::Rigidbody2D>();
    pied.puissanceJump = 1.5f;
    pied.DirectionJoueur = pd;
    int guard = 0;
    while (!pied.haut && guard++ < 50) steps(1);
    ASSERT_TRUE(pied.haut);
    EXPECT_EQ(pied.rgPied.get(), foot.getComponent<engine::Rigidbody2D>());
    EXPECT_FLOAT_EQ(pied.jump.y, 7.0f);
    EXPECT_EQ(pd.ColTime, 100);
    const float y0 = pied.rg->position().y;
    int lifting = 0;
    while (pied.haut && lifting < 300) {
        steps(1);
        ++lifting;
    }
    EXPECT_EQ(lifting, 101);
    // 101 steps at 7 units per second and 0.02 s a step make 14.14 units.
    EXPECT_NEAR(pied.rg->position().y - y0, 101 * 7 * 0.02f, 0.05f);
    const float top = pied.rg->position().y;
    steps(10);
    // Gravity is off, so any velocity left over from the lift would keep the body rising. The
    // unchanged height shows that the lift moves the position without leaving speed behind.
    EXPECT_FLOAT_EQ(pied.rg->position().y, top);  // no momentum of its own from the lift
}

TEST_F(FighterPartsTest, FootLeavingTheGroundStopsTheLiftAndRestartsTheGroundMemory) {
    auto& ground = eng_.scene().createObject("Floor");
    ground.setTag("sol");
    ground.transform().setPosition(engine::Vec3{0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider2D>().setSize({20, 1});
    auto& hand = eng_.scene().createObject("bout");
    auto& pd = hand.addComponent<PlayerDirection>();
    pd.setEnabled(false);
    auto& foot = body("Foot", {0, 0.25f});
    foot.addComponent<engine::CircleCollider2D>().setRadius(0.2f);
    auto& pied = foot.addComponent<Pied>();
    // Here the lifted body is the foot itself, so the lift breaks the contact that started it.
    // Gravity stays on in this test and brings the foot down to the floor first.
    pied.rg = foot.getComponent<engine::Rigidbody2D>();  // it lifts itself off the ground
    pied.DirectionJoueur = pd;
    int guard = 0;
    while (!pied.haut && guard++ < 50) steps(1);
    ASSERT_TRUE(pied.haut);
    // Landing had set this to 100. Lowering it to 20 makes the later 100 attributable to the foot
    // leaving the ground.
    pd.ColTime = 20;
    guard = 0;
    while (pied.haut && guard++ < 50) steps(1);
    EXPECT_FALSE(pied.haut);
    EXPECT_EQ(pd.ColTime, 100);
}

// ---------------------------------------------------------------- bubble and lifetime

TEST_F(FighterPartsTest, DestroyInTimeSwitchesItsObjectOffAfterItsLifetime) {
    auto& o = eng_.scene().createObject("Effect");
    auto& life = o.addComponent<DestroyInTime>();
    life.timeToDesactive = 5;
    steps(4);
    EXPECT_TRUE(o.activeSelf());
    steps(1);
    EXPECT_FALSE(o.activeSelf());
    // The counter returns to 0 on switching off, so an object that is enabled again gets its whole
    // lifetime.
    EXPECT_EQ(life.time, 0);
    // Re-enabled: a fresh life; a negative time lengthens it.
    o.setActive(true);
    life.time = -3;
    // The counter climbs from -3 to 5, which takes eight steps: still on after seven, off after
    // the eighth.
    steps(7);
    EXPECT_TRUE(o.activeSelf());
    steps(1);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(FighterPartsTest, BubbleGrowsToItsSizeAndAWeaponHitShrinksIt) {
    auto& o = eng_.scene().createObject("Shield");
    o.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    auto& bubble = o.addComponent<BouclierAbility>();
    bubble.sizeMax = 3;
    bubble.growFactor = 0.5f;
    // A lifetime of 1000 steps outlasts the few dozen this test runs, so the bubble is not
    // switched off midway.
    o.addComponent<DestroyInTime>().timeToDesactive = 1000;
    steps(1);
    EXPECT_FLOAT_EQ(bubble.baseSize, 0.5f);
    EXPECT_FLOAT_EQ(bubble.size, 1.0f);
    EXPECT_FALSE(bubble.reachMaxSize);
    // Growing 0.5 a step from 1.0 gives 1.5, 2.0, 2.5 and 3.0. The three further steps below must
    // not push it past sizeMax.
    steps(4);  // 3.0: past 3 / 1.2
    EXPECT_FLOAT_EQ(bubble.size, 3.0f);
    EXPECT_TRUE(bubble.reachMaxSize);
    EXPECT_FLOAT_EQ(o.transform().localScale().y, 3.0f);
    steps(3);
    EXPECT_FLOAT_EQ(bubble.size, 3.0f);

    // A weapon part bumps into it.
    engine::Physics2D::setGravity({0, 0});
    // The collider is added only after growth has been checked, so nothing can touch the bubble
    // before. A kinematic body is not pushed away by the blade.
    o.addComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);
    o.addComponent<engine::CircleCollider2D>().setRadius(0.5f);
    // At 0.2 units a step the blade can cover 4 units in 20 steps, enough to reach the bubble at
    // the origin.
    bladeFlyingLeftFrom({4, 0});
    steps(20);
    EXPECT_TRUE(bubble.attackedShield);
    EXPECT_FLOAT_EQ(bubble.size, 2.0f);

    // Re-cast: back to the start scale, growing again.
    o.setActive(false);
    o.setActive(true);
    // Checked before another step runs, so the return to the 0.5 kept in baseSize happens on
    // enabling and not during growth.
    EXPECT_FLOAT_EQ(bubble.size, 0.5f);
    EXPECT_FALSE(bubble.attackedShield);
    EXPECT_FALSE(bubble.reachMaxSize);
}

TEST_F(FighterPartsTest, AHitBeforeTheBubbleIsNearlyGrownChangesNothing) {
    engine::Physics2D::setGravity({0, 0});
    auto& o = eng_.scene().createObject("Shield");
    o.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    auto& bubble = o.addComponent<BouclierAbility>();
    // Growing 0.01 a step, the bubble is only about 0.6 after ten steps, far below 60 / 1.2 = 50,
    // so it is not yet open to a weapon hit. The blade starts close enough to arrive within those
    // steps.
    bubble.sizeMax = 60;
    bubble.growFactor = 0.01f;
    o.addComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);
    o.addComponent<engine::CircleCollider2D>().setRadius(0.5f);
    bladeFlyingLeftFrom({1.5f, 0});
    steps(10);
    EXPECT_FALSE(bubble.attackedShield);
    EXPECT_GT(bubble.size, 0.5f);
}

// ---------------------------------------------------------------- facing and growth pick-up

TEST_F(FighterPartsTest, SkinFacesTheLastSteeringFromSevenTenthsOfASecond) {
    auto& hand = eng_.scene().createObject("bout");
    auto& pd = hand.addComponent<PlayerDirection>();
    pd.setEnabled(false);
    auto& skin = eng_.scene().createObject("Skin");
    auto& sr = skin.addComponent<engine::SpriteRenderer>();
    auto& face = skin.addComponent<SkinOrientation>();
    face.dir = pd;
    pd.direction = {-1, 0};
    for (int i = 0; i < 30; ++i) eng_.headlessFrame();  // 0.6 s
    EXPECT_FALSE(sr.flipX);
    // Six more frames bring the clock to 0.72 s, just past the first facing tick.
    for (int i = 0; i < 6; ++i) eng_.headlessFrame();
    EXPECT_TRUE(sr.flipX);
    EXPECT_EQ(face.direction, (Vec2{-1, 0}));
    pd.direction = {};  // zero steering keeps the last facing
    // 25 frames are 0.5 s, long enough for another tick to read the new direction. The same wait
    // is enough further down to turn the skin back.
    for (int i = 0; i < 25; ++i) eng_.headlessFrame();
    EXPECT_TRUE(sr.flipX);
    pd.direction = {0.6f, 0.8f};
    for (int i = 0; i < 25; ++i) eng_.headlessFrame();
    EXPECT_FALSE(sr.flipX);
}

TEST_F(FighterPartsTest, GrowthPickUpScalesEveryBodyOfTheFighterWhoTookIt) {
    engine::Physics2D::setGravity({0, 0});
    auto& root = eng_.scene().createObject("Perso 2");
    auto& torso = eng_.scene().createObject("Corps d", &root);
    torso.setLayer(11);
    torso.addComponent<engine::Rigidbody2D>();
    torso.addComponent<engine::CircleCollider2D>().setRadius(0.3f);
    // A depth scale other than 1 lets the test tell growth in x and y alone from growth on all
    // three axes.
    torso.transform().setLocalScale({1, 1, 2});
    auto& leg = eng_.scene().createObject("Cuisse d", &root);
    leg.setLayer(11);
    // The leg stands away from the pick-up's path, so its growth must come through the shared root
    // and not from touching the trigger.
    leg.transform().setPosition(engine::Vec3{-3, 0, 0});
    leg.addComponent<engine::Rigidbody2D>();
    auto& decor = eng_.scene().createObject("Decor", &root);

    auto& pick = eng_.scene().createObject("Pick-up");
    pick.transform().setPosition(engine::Vec3{2, 0, 0});
    pick.addComponent<engine::CircleCollider2D>().setIsTrigger(true);
    auto& grow = pick.addComponent<ColideResetJump>();
    // 30 steps at 0.2 units carry the torso 6 units, right through the trigger at x 2.
    torso.getComponent<engine::Rigidbody2D>()->setVelocity({10, 0});
    steps(30);
    // mutation drops to false once the pick-up is used, and the object is switched off with it.
    EXPECT_FALSE(grow.mutation);
    EXPECT_EQ(grow.Stickman.get(), &torso);
    EXPECT_FALSE(pick.activeSelf());
    EXPECT_FLOAT_EQ(torso.transform().localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(torso.transform().localScale().y, 1.3f);
    EXPECT_FLOAT_EQ(torso.transform().localScale().z, 2.0f);
    EXPECT_FLOAT_EQ(leg.transform().localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(decor.transform().localScale().x, 1.0f);  // no body: unchanged
}

// A weapon taking the pick-up grows the whole fighter that holds it, not only the weapon.
TEST_F(FighterPartsTest, GrowthPickUpTakenByAWeaponGrowsItsWholeFighter) {
    engine::Physics2D::setGravity({0, 0});
    engine::GameObject* fighter = nullptr;
    {
        engine::Scene::BuildScope scope(eng_.scene());
        fighter = &buildFighter(eng_.scene(), false, {-20, 0});
    }
    engine::GameObject* weapons = fighter->findDescendant("bout/Weapons");
    ASSERT_NE(weapons, nullptr);
    auto& blade = eng_.scene().createObject("Lame", weapons);
    blade.setLayer(9);
    // The fighter stands at x -20 and y 0, while the blade and the pick-up share height 20. Only
    // the blade can touch the trigger, yet the rest of the fighter has to grow too.
    blade.transform().setPosition(engine::Vec3{0, 20, 0});
    blade.addComponent<engine::Rigidbody2D>().setVelocity({10, 0});
    blade.addComponent<engine::CircleCollider2D>().setRadius(0.3f);
    auto& pick = eng_.scene().createObject("Pick-up");
    pick.transform().setPosition(engine::Vec3{2, 20, 0});
    pick.addComponent<engine::CircleCollider2D>().setIsTrigger(true);
    auto& grow = pick.addComponent<ColideResetJump>();
    // Read before the steps so that the chest is compared with its own prefab scale, which need
    // not be 1.
    const float chestBefore = fighter->findDescendant("Corps")->transform().localScale().x;
    steps(30);
    EXPECT_EQ(grow.Stickman.get(), &blade);
    EXPECT_FLOAT_EQ(blade.transform().localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(fighter->findDescendant("Corps")->transform().localScale().x, chestBefore * 1.3f);
    EXPECT_FLOAT_EQ(fighter->findDescendant("Tete")->transform().localScale().y, 1.3f);
}

TEST_F(FighterPartsTest, GrowthPickUpIgnoresTheFirstFightersBody) {
    engine::Physics2D::setGravity({0, 0});
    auto& root = eng_.scene().createObject("Perso");
    auto& torso = eng_.scene().createObject("Corps", &root);
    // The layer is what sets this case apart: bodies on 11 and 9 take the pick-up in the tests
    // above, one on 8 passes through it. mutation staying true shows the pick-up is still unused.
    torso.setLayer(8);
    torso.addComponent<engine::Rigidbody2D>().setVelocity({10, 0});
    torso.addComponent<engine::CircleCollider2D>().setRadius(0.3f);
    auto& pick = eng_.scene().createObject("Pick-up");
    pick.transform().setPosition(engine::Vec3{2, 0, 0});
    pick.addComponent<engine::CircleCollider2D>().setIsTrigger(true);
    auto& grow = pick.addComponent<ColideResetJump>();
    steps(30);
    EXPECT_TRUE(grow.mutation);
    EXPECT_TRUE(pick.activeSelf());
    EXPECT_FLOAT_EQ(torso.transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace game
