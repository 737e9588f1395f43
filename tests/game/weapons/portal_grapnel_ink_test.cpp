/*
 * Plays the portal gun, the grapnel and the paint brush in the loaded fight and follows them step
 * by step. A SetUp starts the fight with its weapon and picks up the first fighter's objects; the
 * tests then flick the stick, or put an object straight where a contact is wanted, run a counted
 * number of steps and read counters, constraints and poses. The counts are part of what is tested,
 * so an added step() shifts the expectations after it. A flick runs steps of its own, and the
 * counting begins when it returns.
 */
#include <cmath>
#include <string>

#include "tests/scenario/duel_weapon_fixture.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/physics_types.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/endgame.h"
#include "game/fighter/destroy_in_time.h"
#include "game/weapons/encre.h"
#include "game/weapons/grappin.h"
#include "game/weapons/pinceau.h"
#include "game/weapons/portal.h"
#include "game/weapons/portal_gun.h"
#include "game/weapons/solid_encre.h"
#include "game/weapons/weapon_pool.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::RigidbodyConstraints2D::FreezeAll;
using engine::RigidbodyConstraints2D::None;

constexpr int kPortalGun = 16, kGrapnel = 3, kPaintBrush = 30;

// A single collider in the wrong state is enough for false, so asking for false is not the
// opposite of asking for true: a fighter with half its colliders off fails both questions. A root
// without colliders passes both.
bool allCollidersEnabled(GameObject& root, bool enabled) {
    for (engine::Collider2D* c : root.getComponentsInChildren<engine::Collider2D>(true))
        if (c->enabled() != enabled) return false;
    return true;
}

// ---------------------------------------------------------------- portals

class PortalTest : public DuelWeaponTest {
protected:
    // The second fighter gets the paint brush so that its ink crate is at hand as an object to
    // send through the portals.
    void SetUp() override {
        start(kPortalGun, kPaintBrush);
        a_ = assignment().PortalBleu[0].get();
        b_ = assignment().PortalBleu[1].get();
        ASSERT_TRUE(a_ && b_);
        pa_ = a_->getComponent<Portal>();
        pb_ = b_->getComponent<Portal>();
        ASSERT_TRUE(pa_ && pb_);
        ASSERT_EQ(pa_->AutrePortal.get(), b_) << "the gun pairs its portals";
    }
    // Opens the exit high above the sand, then the entrance on `where`.
    void open(Vec2 where) {
        // The exit has to be active before the entrance appears on its target; a portal that is
        // alone shows closed.
        WeaponPool::respawn(*b_, kExit, 0);
        WeaponPool::respawn(*a_, where, 0);
    }
    static constexpr Vec2 kExit{9, 9};
    GameObject* a_ = nullptr;
    GameObject* b_ = nullptr;
    Portal* pa_ = nullptr;
    Portal* pb_ = nullptr;
};

// The parameter tells whether the round is already closed when the fighter is carried.
class PortalRoundTest : public PortalTest, public ::testing::WithParamInterface<bool> {};

// Counted from the flight's first step: step 1 takes the fighter and switches its colliders off,
// step 2 puts the bodies at the exit, steps 3 to 9 leave them without collision, and step 10, nine
// after the contact, makes them solid.
TEST_P(PortalRoundTest, CarriesTheFighterAcrossAndMakesItSolidNineStepsLater) {
    const bool roundOver = GetParam();
    if (roundOver) endgame::closeRound(scene());
    GameObject& blue = object("Perso");
    open(at("Perso/Corps"));
    step();
    ASSERT_EQ(pa_->ParentStick.get(), &blue);
    EXPECT_EQ(pa_->TimeRecup, Portal::kFighterBlock);
    EXPECT_EQ(pb_->TimeRecup, Portal::kFighterBlock);
    EXPECT_EQ(pa_->TimeUndoRotation, Portal::kSolidAgain);
    EXPECT_TRUE(allCollidersEnabled(blue, false));
    step();
    EXPECT_LT((at("Perso/Corps") - kExit).length(), 1.5f) << "the bodies come out of the exit";
    step(7);
    EXPECT_TRUE(allCollidersEnabled(blue, false));
    step();
    EXPECT_TRUE(allCollidersEnabled(blue, true));
    // Carrying must give back the constraints that fit the round: free bodies while it runs,
    // frozen ones once it is closed. Otherwise a portal would set a fighter moving again after the
    // end.
    const int expected = roundOver ? FreezeAll : None;
    for (Rigidbody2D* body : blue.getComponentsInChildren<Rigidbody2D>(true)) {
        SCOPED_TRACE(body->gameObject().path());
        EXPECT_EQ(body->constraints(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(DuringAndAfterTheRound, PortalRoundTest, ::testing::Bool());

TEST_F(PortalTest, AFighterCannotReenterEitherPortalFor50Steps) {
    open(at("Perso/Corps"));
    step(12);  // carried and solid again, inside the exit
    ASSERT_EQ(pa_->TimeUndoRotation, 0);
    // The loop goes on from the 12 steps already run. Step 1 set the block to its full value, so
    // with a block of 50 it takes 51 steps in all to reach zero: those 12 and the 39 from i = 12
    // to i = 50.
    for (int i = 12; i <= Portal::kFighterBlock; ++i) {
        // The entrance keeps being dropped on the fighter; neither portal takes it.
        WeaponPool::place(*a_, at("Perso/Corps"), 0);
        step();
        ASSERT_EQ(pa_->TimeUndoRotation + pb_->TimeUndoRotation, 0) << "step " << i;
    }
    EXPECT_EQ(pa_->TimeRecup, 0);
    EXPECT_EQ(pb_->TimeRecup, 0);
    // Lifted away for one step, the entrance then meets the fighter as a new contact and not as an
    // overlap that has been going on.
    WeaponPool::place(*a_, at("Perso/Corps") + Vec2{0, 3}, 0);
    step();
    WeaponPool::place(*a_, at("Perso/Corps"), 0);
    step();
    EXPECT_EQ(pa_->TimeUndoRotation, Portal::kSolidAgain) << "once the block is over it carries again";
}

TEST_F(PortalTest, ATeleportableObjectBlocksOnlyTheExitFor15Steps) {
    // The other fighter's ink crate is carried whole.
    GameObject& crate = *assignment().EncreRouge[1];
    // Entrance and crate share one point in the air, so they overlap in the very next step.
    open({0, 8});
    WeaponPool::respawn(crate, {0, 8}, 0);
    step();
    EXPECT_EQ(pb_->TimeRecup, Portal::kObjectBlock);
    EXPECT_EQ(pa_->TimeRecup, 0);
    EXPECT_EQ(pa_->ParentStick.get(), nullptr);
    step();
    EXPECT_LT((crate.transform().position().xy() - kExit).length(), 0.5f);
    // The block runs down by one a step, so one step after being set to 15 it stands at 14.
    EXPECT_EQ(pb_->TimeRecup, Portal::kObjectBlock - 1);
}

// TimePortal alternates between the two shots: the first flick turns 0 into 1 and sends
// SuperBullet2, which opens the second portal, and the next turns it back to 0 and sends
// SuperBullet1 for the first portal.
TEST_F(PortalTest, FlicksFireTheShotsInTurnAndEachOpensItsPortalClosedUntilBothAreOpen) {
    PortalGun& gun = component<PortalGun>("Perso/bout/Weapons/PortalGun1");
    flickStick({0.9f, 0.3f});
    EXPECT_EQ(gun.TimePortal, 1);
    EXPECT_TRUE(gun.SuperBullet2->activeSelf());
    EXPECT_FALSE(gun.SuperBullet1->activeSelf());
    for (int i = 0; i < 31 && !b_->activeSelf(); ++i) step();
    ASSERT_TRUE(b_->activeSelf()) << "the second shot opens the second portal where it lands";
    step();
    EXPECT_TRUE(pb_->PortalFermer->activeSelf()) << "alone, it shows closed";
    step(20);
    flickStick({0.9f, 0.3f});
    EXPECT_EQ(gun.TimePortal, 0);
    EXPECT_TRUE(gun.SuperBullet1->activeSelf());
    for (int i = 0; i < 31 && !a_->activeSelf(); ++i) step();
    ASSERT_TRUE(a_->activeSelf());
    step();
    EXPECT_FALSE(pb_->PortalFermer->activeSelf());
    EXPECT_FALSE(pa_->PortalFermer->activeSelf());
}

// ---------------------------------------------------------------- grapnel

TEST(GrapnelLatch, HoldsRoundedDistanceTimes100Steps) {
    // Halves go to the even neighbour: 2.5 becomes 2 and gives 200, 3.5 becomes 4 and gives 400.
    // Rounding halves up would give 300 for the first.
    struct Case {
        float distance;
        int steps;
    } cases[] = {{2.5f, 200}, {3.5f, 400}, {2.49f, 200}, {3.0f, 300}, {7.6f, 800}};
    for (const Case& c : cases) EXPECT_EQ(grappin::latchSteps(c.distance), c.steps) << c.distance;
}

class GrapnelTest : public DuelWeaponTest {
protected:
    void SetUp() override {
        start(kGrapnel);
        hook_ = scene().findObjectOfType<grappin>();
        ASSERT_NE(hook_, nullptr);
        // Both fighters carry a grapnel and the search may return either. The flicks below use the
        // first fighter's stick, so the hook whose PlayerOneOrTwo is false is needed.
        if (hook_->PlayerOneOrTwo) {
            for (grappin* g : scene().findObjectsOfType<grappin>())
                if (!g->PlayerOneOrTwo) hook_ = g;
        }
        ASSERT_FALSE(hook_->PlayerOneOrTwo);
        // isGrab is true while the hook is at rest with its owner, and false from the flick until
        // it is back.
        ASSERT_TRUE(hook_->isGrab);
    }
    bool hookShown() const { return hook_->getComponent<engine::SpriteRenderer>()->enabled(); }
    grappin* hook_ = nullptr;
};

TEST_F(GrapnelTest, AHookThatLatchesNothingComesBackOnThe58thStep) {
    flickStick({0, 1});
    EXPECT_FALSE(hook_->isGrab);
    EXPECT_TRUE(hookShown());
    EXPECT_TRUE(hook_->filDuGrappin->enabled());
    step(5);
    const float risen = hook_->transform().position().y - at("Perso/bout").y;
    EXPECT_GT(risen, 1) << "launched along the aim";
    // With the 5 steps above this makes 57, the last step on which the hook is still out; the
    // single step below is the 58th.
    step(52);
    EXPECT_FALSE(hook_->isGrab);
    EXPECT_LE(hook_->GrabCount, 0);
    step();
    EXPECT_TRUE(hook_->isGrab);
    EXPECT_FALSE(hookShown());
    EXPECT_FALSE(hook_->filDuGrappin->enabled());
    EXPECT_EQ(hook_->rb->constraints(), FreezeAll);
    EXPECT_TRUE(hook_->GrabStatic->getComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(GrapnelTest, AHookThatStrikesThePlankLatchesReelsTheHandInAndLetsGo) {
    flickStick({0.9f, 0.3f});
    int flight = 0;
    // The limit is the step on which a hook that latched nothing would be back, so a miss ends the
    // loop and fails the assertion below.
    while (hook_->GrabCount <= 0 && flight < 58) {
        step();
        ++flight;
    }
    ASSERT_GT(hook_->GrabCount, 0) << "latched";
    EXPECT_EQ(hook_->timeGrab, grappin::kLatchSteps);
    // The half unit allows for Distance having changed since the latch time was worked out. At a
    // Distance of 3.0 the bound is latchSteps(3.5), which is 400 instead of 300.
    EXPECT_LE(hook_->GrabCount, grappin::latchSteps(hook_->Distance + 0.5f));
    const float atLatch = hook_->Distance;
    step(15);
    EXPECT_LT(hook_->Distance, atLatch - 0.5f) << "the hand is reeled in";
    int held = 15;
    // Counting goes on from the 15 steps above. The limit lies just past 198, so a latch that
    // holds too long ends the loop and shows up as a failure.
    while (!hook_->isGrab && held < 200) {
        step();
        ++held;
    }
    EXPECT_TRUE(hook_->isGrab);
    EXPECT_LE(held, 198) << "no latch outlasts the 198 steps";
    EXPECT_FALSE(hookShown());
}

// ---------------------------------------------------------------- ink

class InkTest : public DuelWeaponTest {
protected:
    void SetUp() override {
        start(kPaintBrush);
        blob_ = assignment().EncreBleu[0].get();
        ASSERT_NE(blob_, nullptr);
        ink_ = blob_->getComponent<Encre>();
        ASSERT_NE(ink_, nullptr);
        ASSERT_EQ(ink_->Solid.size(), 4u);
    }
    // Gives the first solid in use, or null when the blob has left none.
    GameObject* activeSolid() const {
        for (const auto& s : ink_->Solid)
            if (s->activeSelf()) return s.get();
        return nullptr;
    }
    // Flicks and runs until the blob is spent or 40 steps pass.
    int flickUntilSpent(Vec2 aim) {
        flickStick(aim);
        int n = 0;
        // The blob switches itself off when it is spent. The count leaves out the steps of the
        // flick itself.
        while (blob_->activeSelf() && n < 40) {
            step();
            ++n;
        }
        return n;
    }
    GameObject* blob_ = nullptr;
    Encre* ink_ = nullptr;
};

// The same pooled solids serve as crate and as steel bar. For a crate, solidEncre and Box are on,
// barAcier is off and the body is free to move; the next test expects the reverse.
TEST_F(InkTest, InkThatTouchesNothingFor29StepsSetsIntoACrate) {
    flickUntilSpent({0, 1});
    EXPECT_EQ(ink_->state, Encre::Crate);
    GameObject* crate = activeSolid();
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->compareTag("arme"));
    auto* solid = crate->getComponent<solidEncre>();
    EXPECT_TRUE(solid->enabled());
    EXPECT_TRUE(solid->Box->enabled());
    EXPECT_FALSE(solid->barAcier->enabled());
    EXPECT_EQ(solid->Box->color, WeaponBase::kCyan);
    EXPECT_EQ(crate->getComponent<Rigidbody2D>()->constraints(), None);
    EXPECT_LE(crate->getComponent<DestroyInTime>()->time, 0) << "lives 30 steps longer";
    step(40);
    const engine::Vec3 scale = crate->transform().localScale();
    EXPECT_LE(std::fabs(scale.x - scale.y), 0.1f) << "a bar of ink turns into a square crate";
    EXPECT_LE(scale.x, solidEncre::kLargest);
}

TEST_F(InkTest, InkOnTheSceneryBecomesABlackSteelBarTaggedRebond) {
    flickUntilSpent({0.9f, -0.45f});  // into the sand ahead
    ASSERT_EQ(ink_->state, Encre::WallBar);
    GameObject* bar = activeSolid();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->compareTag("rebond"));
    auto* solid = bar->getComponent<solidEncre>();
    EXPECT_FALSE(solid->enabled());
    EXPECT_TRUE(solid->barAcier->enabled());
    EXPECT_FALSE(solid->Box->enabled());
    EXPECT_EQ(solid->barAcier->color, engine::Color::black());
    EXPECT_EQ(bar->getComponent<Rigidbody2D>()->constraints(), FreezeAll);
    // It spans the ink line: from the brush tip to where the blob struck.
    const float length = bar->transform().localScale().x;
    step(10);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, length) << "a steel bar keeps its length";
}

TEST_F(InkTest, WithNoFreeSolidTheBlobStillVanishes) {
    // Taking all the solids into use leaves the blob none to draw from. They start at height 12
    // and can only fall from there.
    for (const auto& s : ink_->Solid) WeaponPool::respawn(*s, {-12, 12}, 0);
    flickUntilSpent({0, 1});
    EXPECT_FALSE(blob_->activeSelf());
    for (const auto& s : ink_->Solid) EXPECT_LT(s->transform().position().y, 12.5f) << "no solid was moved";
}

TEST_F(InkTest, InkOnAFighterTethersItToTheBrush) {
    flickStick({0, 1});
    step(5);  // past the first steps in which contacts are ignored
    GameObject& torso = object("Perso 2/Corps d");
    // Placing the blob on the torso makes the contact certain, and it falls in the next step.
    WeaponPool::place(*blob_, torso.transform().position().xy(), 0);
    step();
    ASSERT_EQ(ink_->state, Encre::Tethered);
    EXPECT_EQ(ink_->CorpsGrab.get(), torso.getComponent<Rigidbody2D>());
    EXPECT_EQ(ink_->traitFin.get(), &torso);
    EXPECT_GT(ink_->Dist, 1);
    // Only the picture of the blob goes: its object stays active, because the tether lasts as long
    // as the blob does.
    EXPECT_FALSE(blob_->getComponent<engine::SpriteRenderer>()->enabled());
    auto* joint = object("Perso/bout/Weapons/Pinceau11").getComponent<engine::DistanceJoint2D>();
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->enabled());
    EXPECT_EQ(joint->connectedBody(), torso.getComponent<Rigidbody2D>());
    step();
    EXPECT_LT((ink_->TraitEncre->getPosition(1).xy() - torso.transform().position().xy()).length(), 0.05f)
        << "the ink line ends on the tethered body";
    // Switching the blob off has to release the joint too, or the brush would stay tied to a body
    // with no ink between them.
    blob_->setActive(false);
    EXPECT_FALSE(joint->enabled()) << "the tether goes with the blob";
    EXPECT_EQ(joint->connectedBody(), nullptr);
}

}  // namespace
}  // namespace game
