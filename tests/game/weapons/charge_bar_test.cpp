/*
 * Checks the charge-bar weapons and a sword's contact forces on bodies floating free, with no
 * fighter and no full game scene. The first fixture feeds the left stick frame by frame and counts
 * the frames, so that waits can name the frame on which a refill tick is due. The second builds
 * collisions by hand and turns the resulting velocity back into a force. Both use bodies of 1 kg
 * without gravity or drag, so a force F held for one 0.02 s step changes the speed by F x 0.02.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_manager.h"
#include "game/fighter/jambe.h"
#include "game/fighter/joystick_left.h"
#include "game/weapons/epe_double_player.h"
#include "game/weapons/hammer.h"
#include "game/weapons/sword.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

// Differs from the black of an emptied bar, so the tests can tell whether the colour was put back.
const engine::Color kBarColour{0.6f, 0.8f, 1, 1};

// Nothing but the weapon's own force may change the velocity here; drag or gravity would shift the
// small speeds the tests compare.
Rigidbody2D& freeBody(GameObject& o) {
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    rb.setDrag(0);
    rb.setAngularDrag(0);
    rb.setMass(1);
    o.addComponent<engine::BoxCollider2D>().setSize({0.2f, 1});
    return rb;
}

// A charge-bar weapon floating free (no fighter), steered through the left stick.
template <class W>
class ChargeBarFixture : public ::testing::Test {
protected:
    // Resets time and physics settings first, as both are static and would carry over from an
    // earlier test, moving the refill ticks.
    ChargeBarFixture() {
        engine::Engine::resetTime();
        engine::Physics2D::resetSettings();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        s.createObject("GameManager").addComponent<Skirmish::GameManager>().OnePlayer = false;
        stick_ = &s.createObject("Left Joystick").addComponent<LeftJoystick>();
        GameObject& w = s.createObject("Weapon");
        body_ = &freeBody(w);
        // The bar is a line of two points; the y of the second one shows the charge.
        GameObject& bar = s.createObject("SwordCharge", &w);
        line_ = &bar.addComponent<engine::LineRenderer>();
        line_->setPositionCount(2);
        line_->startColor = kBarColour;
        gaz_ = &s.createObject("Gaz", &w);
        gaz_->setActive(false);
        // The leg components are disabled but still present, so the weapon can write its push into
        // them and a test can read it back.
        for (const char* leg : {"Cuisse", "Cuisse 2"}) {
            GameObject& thigh = s.createObject(leg);
            thigh.addComponent<Jambe>().setEnabled(false);
        }
        // The references below are set after the component is added but before the first frame
        // runs.
        weapon_ = &w.addComponent<W>();
        weapon_->SwordCharge = *line_;
        weapon_->Gaz = *gaz_;
        weapon_->speed2 = 40;
        weapon_->Jambe1 = s.find("Cuisse");
        weapon_->Jambe2 = s.find("Cuisse 2");
    }
    ~ChargeBarFixture() override { eng_.scene().clearAll(); }

    // One frame with the given stick state. Tests advance through here so that `frames_` stays in
    // line with the simulation.
    void step(Vec2 v, bool touching) {
        stick_->inputVector = {v, 0};
        stick_->IsTouching = touching;
        eng_.headlessFrame();
        ++frames_;
    }
    // Takes a frame number counted from the start of the test, not a duration; if that frame has
    // passed, it does nothing.
    void idleUntil(int frame) {
        while (frames_ < frame) step({}, false);
    }
    // Pushes right for three steps and lifts.
    void flick() {
        // The final frame reports the stick at zero and no longer touched, and that release is
        // what makes the push a flick.
        for (int i = 0; i < 3; ++i) step({0.25f, 0}, true);
        step({}, false);
    }

    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    LeftJoystick* stick_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    engine::LineRenderer* line_ = nullptr;
    GameObject* gaz_ = nullptr;
    W* weapon_ = nullptr;
    int frames_ = 0;
};

using SwordTest = ChargeBarFixture<Sword>;
using HammerTest = ChargeBarFixture<Hammer>;

TEST_F(SwordTest, BarRefillsEveryTickAndClampsWhenFull) {
    // First tick after 0.7 s, then every 0.4 s: 0.35 lower each, -3.5 on the tenth, -3.4 after.
    int firstTick = -1;
    // Waits for the charge to leave zero. The cap of 60 ends the loop if no tick comes, and the
    // assertions below then fail on -1.
    while (frames_ < 60 && firstTick < 0) {
        step({}, false);
        if (weapon_->Propulsion != 0) firstTick = frames_;
    }
    // At 0.02 s a frame, 0.7 s is 35 frames; the range allows for rounding around it. Later ticks
    // are counted from the frame found, so the rounding does not add up.
    ASSERT_GE(firstTick, 34);
    ASSERT_LE(firstTick, 37);
    for (int tick = 1; tick <= 12; ++tick) {
        SCOPED_TRACE(tick);
        // The charge runs downwards, so fuller means lower. Tick 3 gives -1.05 and tick 10 gives
        // -3.5; the next one settles at -3.4 and stays there.
        const float expected = tick <= 10 ? -0.35f * tick : -3.4f;
        // Ticks are 0.4 / 0.02 = 20 frames apart, so tick 3 falls 40 frames after the first.
        idleUntil(firstTick + 20 * (tick - 1));
        EXPECT_NEAR(weapon_->Propulsion, expected, 1e-4);
        EXPECT_NEAR(line_->getPosition(1).y, weapon_->Propulsion, 1e-6);
        // Looks again on the last frame before the next tick, to show that the bar moves in jumps
        // and does not creep. The last round has no next tick to wait for.
        if (tick < 12) {
            idleUntil(firstTick + 20 * tick - 1);
            EXPECT_NEAR(weapon_->Propulsion, expected, 1e-4);  // nothing between ticks
        }
    }
    EXPECT_EQ(weapon_->Base, kBarColour);
}

TEST_F(SwordTest, FlickWithBarNotFullIsSpentThenAFullBarDashes) {
    idleUntil(150);
    // By frame 150 about six ticks have passed, for a charge near -2.1. Full means at or below
    // `kFull`, so this bar is not full yet.
    ASSERT_GT(weapon_->Propulsion, ChargeBarWeapon::kFull);
    flick();
    EXPECT_FALSE(weapon_->directionChosen);
    EXPECT_FALSE(weapon_->PowerhitReady);
    EXPECT_EQ(weapon_->RecupHit, 0);
    EXPECT_FALSE(gaz_->activeSelf());

    idleUntil(260);
    // Also shows that the refused flick cost no charge: refilling from zero after frame 154 would
    // bring five or six ticks by now, not the ten a full bar needs.
    ASSERT_LE(weapon_->Propulsion, ChargeBarWeapon::kFull);
    flick();
    EXPECT_EQ(weapon_->RecupHit, 100);
    EXPECT_TRUE(gaz_->activeSelf());
    EXPECT_EQ(line_->startColor, engine::Color::black());
    EXPECT_EQ(weapon_->Powerhit, (Vec2{0.5f, 0}));
    EXPECT_EQ(weapon_->direction, (Vec2{}));
    // The legs are pushed along the dash.
    EXPECT_EQ(eng_.scene().find("Cuisse")->getComponent<Jambe>()->WeaponMoove, (Vec2{0.5f, 0}));
}

TEST_F(SwordTest, DashCarriesTheBladeAndIgnoresTheStickFor71Steps) {
    idleUntil(260);
    flick();
    ASSERT_EQ(weapon_->RecupHit, 100);
    const float x0 = body_->position().x;
    const float y0 = body_->position().y;
    // The stick points up all through the dash, yet `direction` must not take it over until the
    // 72nd step. At one a step, 71 steps bring `RecupHit` from 100 to 29, which is below the 30
    // checked at the end.
    for (int k = 1; k <= 71; ++k) {
        step({0, 0.25f}, true);  // pushed up the whole time
        ASSERT_NE(weapon_->direction, (Vec2{0, 1})) << k;
        // Five steps at 0.5 x 40 = 20 units/s cover 5 x 20 x 0.02 = 2 units. The height must not
        // change, although the stick is held up.
        if (k == 5) {
            // 0.5 x 40 units/s along the flick, moved kinematically.
            EXPECT_NEAR(body_->position().x - x0, 5 * 0.5f * 40 * 0.02f, 0.05f);
            EXPECT_NEAR(body_->position().y, y0, 1e-3);
        }
    }
    step({0, 0.25f}, true);
    EXPECT_EQ(weapon_->direction, (Vec2{0, 1}));
    EXPECT_LT(weapon_->RecupHit, 30);
}

TEST_F(SwordTest, EmptiedBarRefillsForGoodOnceTheDashIsOver) {
    idleUntil(260);
    flick();
    // One hundred steps let `RecupHit` run down from 100 to 0, where the dash push and the `Gaz`
    // object must be gone.
    for (int k = 0; k < 100; ++k) step({}, false);
    EXPECT_EQ(weapon_->RecupHit, 0);
    EXPECT_TRUE(weapon_->zeroAtteintGaz);
    EXPECT_FALSE(gaz_->activeSelf());
    EXPECT_EQ(weapon_->Powerhit, (Vec2{}));
    // Full again: the bar gets its colour back.
    idleUntil(frames_ + 20 * 12);
    // The twelve ticks waited for cover the ten that reach -3.5 and the one that settles at
    // `kFull`, with one to spare.
    EXPECT_FLOAT_EQ(weapon_->Propulsion, ChargeBarWeapon::kFull);
    EXPECT_FALSE(weapon_->zeroAtteintGaz);
    EXPECT_EQ(line_->startColor, kBarColour);
}

TEST_F(HammerTest, DashPushSenseFollowsTheFlicksSideInTheHammersFrame) {
    // Raised from the fixture's 40 to make round numbers: 100 x 0.02 = 2 N, and 2 N x 0.02 s on 1
    // kg is 0.04 units/s.
    weapon_->speed2 = 100;  // 2 N for one step: 0.04 units/s on the 1 kg body
    step({}, false);
    // The sign of the flick's x picks the sense of the push and an x of zero gives none. At 90
    // degrees the hammer's own downward axis points along world +x, so the same flick right gives
    // +0.04 on x.
    struct Case {
        Vec2 powerhit;
        float rotation;
        Vec2 velocity;
    };
    const Case cases[] = {
        {{0.5f, 0}, 0, {0, -0.04f}},   // flick right: pushed down its own y
        {{-0.5f, 0}, 0, {0, 0.04f}},   // flick left: up its own y
        {{0, 0.5f}, 0, {0, 0}},        // straight up: nothing
        {{0.5f, 0}, 90, {0.04f, 0}},   // the push turns with the hammer
    };
    // Writing `RecupHit` and `Powerhit` directly puts the hammer in the middle of a dash without a
    // flick. Velocity, spin and rotation are reset too, so each row measures one step alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powerhit.x);
        body_->setVelocity({});
        body_->setAngularVelocity(0);
        body_->setRotation(c.rotation);
        weapon_->Propulsion = ChargeBarWeapon::kFull;
        weapon_->RecupHit = 50;
        weapon_->Powerhit = c.powerhit;
        step({}, false);
        EXPECT_NEAR(body_->velocity().x, c.velocity.x, 1e-3);
        EXPECT_NEAR(body_->velocity().y, c.velocity.y, 1e-3);
        EXPECT_EQ(weapon_->Powerhit, c.powerhit);  // kept through the dash
    }
}

TEST_F(HammerTest, StartSetsTheKnockBackFieldAndSteersWithManimentAtRest) {
    // Added before the first frame, because the weapon sets the field's force and radius when it
    // starts.
    GameObject& field = eng_.scene().createObject("KnockBack", &weapon_->gameObject());
    auto& circle = field.addComponent<engine::CircleCollider2D>();
    auto& effector = field.addComponent<engine::PointEffector2D>();
    weapon_->KnockBack = effector;
    weapon_->KnockBackTaille = circle;
    weapon_->maniment = 50;
    step({}, false);
    EXPECT_FLOAT_EQ(effector.forceMagnitude, 1035);
    EXPECT_FLOAT_EQ(circle.radius(), 1.1f);
    body_->setVelocity({});
    // The push does not scale with the stick: counting 0.25 as strength would give 0.005 instead
    // of 0.02, well outside the tolerance.
    step({0.25f, 0}, true);  // 50 x 0.02 = 1 N for a step
    EXPECT_NEAR(body_->velocity().x, 0.02f, 1e-3);
}

// --- the stand-alone sword's contact rules

class EpeDoublePlayerTest : public ::testing::Test {
protected:
    EpeDoublePlayerTest() {
        engine::Physics2D::resetSettings();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        GameObject& epee = s.createObject("Epee");
        freeBody(epee);
        sparks_ = &s.createObject("Etincelles");
        sparks_->setActive(false);
        sword_ = &epee.addComponent<EpeDoublePlayer>();
        sword_->active = false;
        sword_->chocpower = 1;
        sword_->collision = *sparks_;
        other_ = &s.createObject("Autre");
        // Far from the sword, so the two bodies do not meet in the simulation and the contacts
        // come from `hit` alone.
        other_->transform().setPosition({50, 50, 0});
        otherBody_ = &freeBody(*other_);
    }
    ~EpeDoublePlayerTest() override { eng_.scene().clearAll(); }

    // Returns the force one contact puts on the other body. The velocity is cleared first, so it
    // comes from this hit and not from earlier ones; the fixed step then turns the force into
    // speed, and dividing by 0.02 undoes that.
    Vec2 hit(const char* tag, Vec2 relative) {
        other_->setTag(tag);
        otherBody_->setVelocity({});
        engine::Collision2D c;
        c.gameObject = other_;
        c.rigidbody = otherBody_;
        c.relativeVelocity = relative;
        c.contactCount = 1;
        c.points[0].point = {1, 0};
        sword_->onCollisionEnter2D(c);
        eng_.fixedStep();
        return otherBody_->velocity() / 0.02f;  // force of the step on the 1 kg body
    }

    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    EpeDoublePlayer* sword_ = nullptr;
    GameObject* sparks_ = nullptr;
    GameObject* other_ = nullptr;
    Rigidbody2D* otherBody_ = nullptr;
};

// The freeze is the speed divided by 1.5, rounded and capped: 30 gives 20, 3.75 gives 2.5 and so
// 2, and 200 gives 133, cut to 70.
TEST_F(EpeDoublePlayerTest, ClashFreezesForSpeedOver1Point5AtMost70Steps) {
    Vec2 f = hit("arme", {30, 0});
    EXPECT_EQ(sword_->choctime, 20);
    EXPECT_NEAR(f.x, 30 + 1, 0.05f);  // unit vector times v + chocpower
    EXPECT_TRUE(sparks_->activeSelf());
    hit("arme", {3.75f, 0});  // 2.5 rounds to even
    EXPECT_EQ(sword_->choctime, 2);
    hit("arme", {200, 0});
    EXPECT_EQ(sword_->choctime, 70);
    EXPECT_EQ(sword_->rbautre.get(), otherBody_);
}

TEST_F(EpeDoublePlayerTest, BodyHitsPushHalfAsHardWhileSparksShow) {
    Vec2 first = hit("membre", {15, 0});  // k = 1 + 5.5
    EXPECT_NEAR(first.x, 6.5f, 0.02f);
    EXPECT_TRUE(sparks_->activeSelf());
    // The same hit again, now with the sparks still showing from the first: 6.5 becomes 3.25.
    Vec2 second = hit("membre", {15, 0});
    EXPECT_NEAR(second.x, 3.25f, 0.02f);
    // Hiding the sparks brings back the full force, so the head hit below is measured without the
    // halving.
    sparks_->setActive(false);
    Vec2 head = hit("tete", {35, 0});  // k = 3.5 + 6.5
    EXPECT_NEAR(head.x, 10, 0.03f);
    Vec2 weak = hit("pointfaible", {14, 0});  // k = 2, no sparks below 5
    EXPECT_NEAR(weak.x, 2, 0.02f);
}

}  // namespace
}  // namespace game
