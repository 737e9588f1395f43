/*
 * Plays one weapon per test in a running duel: `start` picks the weapon by number, a stick flick
 * fires it, and `step` moves the simulation on while public fields, colliders, layers and
 * transforms are read back. Objects are looked up after `start`, because the components belong to
 * the scene it sets up. Most waits are computed from the weapon's own cooldown as it stands at
 * that moment, so steps already spent are not counted twice. The spike's contact rules, its
 * growth, the charged power and the lightning strike are set up directly, without playing the
 * moves that lead to them.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/scenario/duel_weapon_fixture.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_types.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/collision_weapon.h"
#include "game/weapons/disemblr.h"
#include "game/weapons/faux.h"
#include "game/weapons/ghost_state.h"
#include "game/weapons/hache.h"
#include "game/weapons/katana.h"
#include "game/weapons/knife.h"
#include "game/weapons/lance.h"
#include "game/weapons/lancier.h"
#include "game/weapons/lightsab.h"
#include "game/weapons/montagne.h"
#include "game/weapons/sci.h"
#include "game/weapons/teleport_knife.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_pool.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::RigidbodyConstraints2D::FreezeRotation;

// Forward and a little up. Its length is about 0.95, not 1, which matters where a distance is
// measured by a dot product with it.
constexpr Vec2 kAhead{0.9f, 0.3f};

// False for NaN as well as for infinity, so a body thrown off by a broken simulation is caught on
// either axis.
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// `numberOfUlt` counts the slashes of a series and wraps: 1, 2, then 0 on the third. The first two
// leave the short cooldown, the third the long one.
TEST_F(DuelWeaponTest, DaggerSlashesThreeTimes20StepsApartThenReloadsFor250) {
    start(12);
    Knife& knife = component<Knife>("Perso/bout/Weapons/Knife1");
    GameObject* blade = knife.SliceKnife.get();
    ASSERT_NE(blade, nullptr);
    // Taken before the first flick, so the distance checked after the loop adds up all three
    // carries.
    const float x0 = at("Perso/Corps").x;
    for (int slash = 1; slash <= 3; ++slash) {
        SCOPED_TRACE(slash);
        flickStick(kAhead);
        EXPECT_TRUE(blade->activeSelf()) << "the blade is thrown whenever it has come back";
        EXPECT_TRUE(knife.TraceKnife->enabled());
        EXPECT_EQ(knife.numberOfUlt, slash % 3);
        EXPECT_EQ(knife.Cooldown, slash < 3 ? Knife::kSlashCooldown : Knife::kSeriesCooldown);
        // Three steps more than the 15 the blade needs, so the check does not hang on the exact
        // step of its return. By the next pass the short cooldown must have run out as well, or
        // the flick would throw nothing.
        step(18);
        EXPECT_FALSE(blade->activeSelf()) << "back after 15 steps";
    }
    EXPECT_EQ(knife.ImageIsReady->color, engine::Color::white());
    EXPECT_GT(at("Perso/Corps").x - x0, 2) << "each thrown blade carries the wielder after it";
    // Each carry switches colliders off for a while; after three of them none may be left
    // disabled, or the fighter would pass through things for the rest of the duel.
    for (engine::Collider2D* c : object("Perso").getComponentsInChildren<engine::Collider2D>(true))
        EXPECT_TRUE(c->enabled()) << c->gameObject().path();
    // The counter staying at 0 shows that the refused flick does not open a new series either.
    flickStick(kAhead);
    EXPECT_FALSE(blade->activeSelf()) << "no slash during the reload";
    EXPECT_EQ(knife.numberOfUlt, 0);
}

// The blade carries its wielder whole: every body keeps its place about the torso, which lands a
// tenth of the way past the blade; the colliders come back also when the blade goes off early.
TEST_F(DuelWeaponTest, DaggerBladeCarriesTheWielderWholeAndGivesItsCollidersBack) {
    // Both passes call `start` again and look everything up inside the loop, so the second does
    // not depend on how the first left the fighter.
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "blade switched off early" : "full flight");
        start(12);
        Knife& knife = component<Knife>("Perso/bout/Weapons/Knife1");
        GameObject& blade = *knife.SliceKnife.get();
        teleportKnife& carry = *blade.getComponent<teleportKnife>();
        GameObject& fighter = object("Perso");
        // Counts afresh at each call, a bool adding 0 or 1. The count taken before the flick is
        // the reference that both ways of ending must restore.
        auto collidersOn = [&] {
            int on = 0;
            for (engine::Collider2D* c : fighter.getComponentsInChildren<engine::Collider2D>()) on += c->enabled();
            return on;
        };
        const int before = collidersOn();
        flickStick(kAhead);
        ASSERT_TRUE(blade.activeSelf());
        while (carry.time < 1) step();
        // The wait above must stop short of the carry step; past it, the checks below would look
        // at a wielder who has already been moved.
        ASSERT_LT(carry.time, teleportKnife::kCarryStep);
        // Asks for fewer than half, rounded down, rather than none: with 9 on at first, at most 3
        // may remain.
        EXPECT_LT(collidersOn(), before / 2) << "the wielder's colliders go off";
        // Checked with no step in between: switching the blade off must itself hand the colliders
        // back, since a blade that is off may get no later step to do it in.
        if (early) {
            blade.setActive(false);
            EXPECT_EQ(collidersOn(), before);
            continue;
        }
        while (carry.time < teleportKnife::kCarryStep - 1) step();
        // One step before the carry. The torso, the offsets of the bodies and the blade's place
        // are all sampled here, so what changes afterwards is the work of that single step.
        const Vec2 torso = at("Perso/Corps");
        std::vector<std::pair<Rigidbody2D*, Vec2>> offsets;
        for (Rigidbody2D* body : fighter.getComponentsInChildren<Rigidbody2D>())
            offsets.emplace_back(body, body->position() - torso);
        const Vec2 bladeAt = blade.transform().position().xy();
        // Extends the line from torso to blade beyond the blade. With the torso at x = 0, the
        // blade at x = 2 and a factor of 0.1, the target is 2 + 2 x 0.1 = 2.2.
        const Vec2 target = bladeAt + (bladeAt - torso) * teleportKnife::kPast;
        step();
        ASSERT_EQ(carry.time, teleportKnife::kCarryStep);
        const Vec2 landed = at("Perso/Corps");
        // The target comes from positions read before the step, so the tolerances here and below
        // leave room for motion during the step itself.
        EXPECT_LT(Vec2::distance(landed, target), 0.3f);
        for (const auto& [body, offset] : offsets)
            EXPECT_LT(Vec2::distance(body->position() - landed, offset), 0.6f) << body->gameObject().path() << " carried whole";
        // Goes one step beyond the last one of the flight, so the blade has switched itself off by
        // the time the colliders are counted.
        step(teleportKnife::kLastStep - teleportKnife::kCarryStep + 1);
        EXPECT_FALSE(blade.activeSelf());
        EXPECT_EQ(collidersOn(), before);
    }
}

// The second argument of `flickStick` goes with the second fighter, whose katana is used here.
TEST_F(DuelWeaponTest, KatanaBurnsFor150StepsSteeredTenTimesAsHard) {
    start(14);
    katana& k = component<katana>("Perso 2/bout2/Weapons/Katana2");
    // Read before the flick, as the burn multiplies this same field. The test needs the old value
    // to show that it is put back exactly and not merely lowered.
    const float steering = k.maniment;
    flickStick(kAhead, true);
    EXPECT_TRUE(k.fire->activeSelf());
    EXPECT_FLOAT_EQ(k.maniment, steering * katana::kBurnBoost);
    EXPECT_EQ(k.symboleUlt->color, katana::kBurning);
    // Uses the countdown as the flick left it. The checks on either side of the single step that
    // follows pin down the step on which the fire goes out, so an early or a late end both fail.
    step(k.FireCooldown - 3);
    EXPECT_TRUE(k.fire->activeSelf());
    step();
    EXPECT_FALSE(k.fire->activeSelf());
    EXPECT_FLOAT_EQ(k.maniment, steering);
    EXPECT_EQ(k.symboleUlt->color, engine::Color::white());
    // Waits out whatever is left of the cooldown after the burn, which is why it is read again
    // here.
    step(k.Cooldown);
    EXPECT_EQ(k.symboleUlt->color, WeaponBase::kYellow) << "a red weapon shows yellow when ready";
}

// Two thresholds on one cooldown end the two effects: the ghost state goes first, at
// `kGhostUntil`, and the shrinking later, at `kShrinkUntil`.
TEST_F(DuelWeaponTest, SickleFieldShrinksBelowZeroWhileTheWielderIsAGhostForFiftySteps) {
    start(17);
    Faux& sickle = component<Faux>("Perso/bout/Weapons/Faux1");
    GameObject& fighter = object("Perso");
    flickStick(kAhead);
    auto* field = sickle.ObjectEnvoi->getComponent<engine::CircleCollider2D>();
    ASSERT_TRUE(sickle.ObjectEnvoi->activeSelf());
    EXPECT_NEAR(field->radius(), Faux::kFieldRadius - Faux::kShrinkPerStep, 1e-4) << "the use step shrinks it already";
    EXPECT_EQ(object("Perso/Corps").layer(), WeaponLayers::kIntangible);
    EXPECT_EQ(sickle.gameObject().layer(), WeaponLayers::kBlueWeapon) << "the weapon stays solid";
    EXPECT_FLOAT_EQ(component<engine::SpriteRenderer>("Perso/Corps").color.a, GhostState::kAlpha);
    // The difference is the number of steps until the cooldown reaches the threshold, with the
    // step used by the flick already taken off.
    step(sickle.Cooldown - Faux::kGhostUntil);
    EXPECT_EQ(object("Perso/Corps").layer(), WeaponLayers::kBlueBody);
    EXPECT_FLOAT_EQ(component<engine::SpriteRenderer>("Perso/Corps").color.a, 1);
    step(sickle.Cooldown - Faux::kShrinkUntil);
    EXPECT_NEAR(field->radius(), Faux::kFieldRadius - 100 * Faux::kShrinkPerStep, 1e-3);
    EXPECT_FALSE(field->hasShapes()) << "a radius below zero leaves no shape";
    // Gives the physics 30 steps with the negative radius still set, then looks for NaN or
    // infinite positions in the wielder's bodies, which such a radius could cause if it still took
    // part in contacts.
    step(30);
    for (Rigidbody2D* body : fighter.getComponentsInChildren<Rigidbody2D>())
        EXPECT_TRUE(finite(body->position())) << body->gameObject().path();
}

// Only the arm's y scale changes; x is checked to stay 1, so the saw gets longer but no thicker.
TEST_F(DuelWeaponTest, SawArmLengthensFiveTimesFor85Steps) {
    start(18);
    SCi& saw = component<SCi>("Perso/bout/Weapons/Scie1");
    GameObject& arm = object("Perso/bout/Weapons/Scie1/Bras Scie");
    flickStick(kAhead);
    EXPECT_FLOAT_EQ(arm.transform().localScale().y, SCi::kLengthen);
    EXPECT_FLOAT_EQ(arm.transform().localScale().x, 1);
    // Stops one step short of the threshold, where the arm must still be long; the next step must
    // shorten it. With a cooldown of 100 and a threshold of 20, 79 steps keep it long and the 80th
    // brings it back.
    step(saw.Cooldown - SCi::kShortenAt - 1);
    EXPECT_FLOAT_EQ(arm.transform().localScale().y, SCi::kLengthen);
    step();
    EXPECT_FLOAT_EQ(arm.transform().localScale().y, 1);
}

TEST_F(DuelWeaponTest, AxeLeapsOnTheLeapLayerAndLandsBackOnItsWeaponLayer) {
    start(19);
    Hache& axe = component<Hache>("Perso 2/bout2/Weapons/Hache2");
    // Read before the flick, since the leap may start while the flick is being played.
    const float y0 = at("Perso 2/Corps d").y;
    flickStick(kAhead, true);
    EXPECT_EQ(axe.gameObject().layer(), WeaponLayers::kRedLeap);
    EXPECT_TRUE(axe.Corps->freezeRotation());
    step(15);
    EXPECT_GT(at("Perso 2/Corps d").y - y0, 1) << "the fighter leaps";
    // The cooldown is read after the 15 steps above, so this covers just the rest of the leap.
    // Layer and rotation lock must both be undone on landing.
    step(axe.Cooldown - Hache::kLandAt);
    EXPECT_EQ(axe.gameObject().layer(), WeaponLayers::kRedWeapon);
    EXPECT_FALSE(axe.Corps->freezeRotation());
}

// When the axe meeting a surface raises the rock spike, by the axe's cooldown, the surface's tag
// and whether this leap has raised one already.
TEST_F(DuelWeaponTest, AxeRaisesTheSpikeOncePerLeapOnlyOnGroundOrBouncySurfaces) {
    start(19);
    Hache& axe = component<Hache>("Perso/bout/Weapons/Hache1");
    GameObject& surface = scene().createObject("Surface");
    auto& box = surface.addComponent<engine::BoxCollider2D>();
    // The spike rises for a cooldown from 1 to 244, a tag of "sol" or "rebond", and no earlier
    // impact. The rows sit on both edges (245 and 244, 1 and 0) and then break one condition at a
    // time: "mur" fails on the tag, and 200 with `impact` set fails on the earlier hit.
    struct Case {
        int cooldown;
        const char* tag;
        bool impact;
        bool raises;
    } cases[] = {
        {270, "sol", false, false}, {245, "sol", false, false}, {244, "sol", false, true},
        {1, "rebond", false, true}, {0, "sol", false, false},   {-20, "sol", false, false},
        {200, "mur", false, false}, {200, "sol", true, false},  {120, "sol", false, true},
    };
    // Every pass rewrites the spike, cooldown, impact flag and tag, so the rows do not depend on
    // their order. No step runs in the loop, so the cooldown keeps the value of the row.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cooldown) + " " + c.tag);
        axe.Montagne->setActive(false);
        axe.Cooldown = c.cooldown;
        axe.Impact = c.impact;
        surface.setTag(c.tag);
        axe.onTriggerEnter2D(box);
        EXPECT_EQ(axe.Montagne->activeSelf(), c.raises);
        // The flag is set by a raise and is not cleared by a refused contact, so the row that
        // starts with it true must keep it.
        EXPECT_EQ(axe.Impact, c.impact || c.raises);
        if (c.raises) {
            EXPECT_LT((axe.Montagne->transform().position().xy() - axe.transform().position().xy()).length(), 1e-4);
            // With the flag cleared, the spike already standing is the one thing left to refuse
            // the contact. Had it been raised again, the flag would be true once more.
            axe.Impact = false;
            axe.onTriggerEnter2D(box);  // an active spike is not raised again
            EXPECT_FALSE(axe.Impact);
        }
    }
}

// Brings the spike up through the pool, without an axe leap, so its growth is measured alone.
TEST_F(DuelWeaponTest, RockSpikeRisesTowardsItsFullSizeAndShrinksAwayWhenSwitchedOff) {
    start(19);
    Hache& axe = component<Hache>("Perso/bout/Weapons/Hache1");
    GameObject& spike = *axe.Montagne;
    auto& rise = *spike.getComponent<Montagne>();
    WeaponPool::respawn(spike, {0, 1}, 0);
    float last = 0;
    for (int i = 0; i < 40; ++i) {
        step();
        const float h = spike.transform().localScale().y;
        // Growth may pause but not reverse; each height is compared with the one before it.
        EXPECT_GE(h, last);
        last = h;
    }
    EXPECT_NEAR(last, rise.Maxtaille * rise.rationGrossi, 0.05f);
    // The width follows the height at a fixed ratio, so the spike keeps its proportions while it
    // grows.
    EXPECT_NEAR(spike.transform().localScale().x, last / rise.rationTaille, 1e-4);
    // Both the size counter and the scale go back to zero, so the next raise starts from nothing
    // and not from full height.
    spike.setActive(false);
    EXPECT_EQ(rise.taille, 0);
    EXPECT_EQ(spike.transform().localScale().y, 0);
}

TEST_F(DuelWeaponTest, LanceThrustsItsShaftFor70StepsWithItsRotationHeld) {
    start(20);
    Lance& lance = component<Lance>("Perso/bout/Weapons/Lance1");
    flickStick(kAhead);
    EXPECT_TRUE(lance.rb->freezeRotation());
    float lo = 1, hi = -1;
    // Counts changes of `AvantArriere` from false to true, not the steps it stays true: false,
    // true, true, false, true gives 2.
    int backs = 0;
    bool wasBack = lance.AvantArriere;
    while (lance.Cooldown > Lance::kThrustUntil) {
        step();
        const float y = lance.JointManche->anchor().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        backs += lance.AvantArriere && !wasBack;
        wasBack = lance.AvantArriere;
        EXPECT_EQ(lance.JointManche->anchor().x, 0);
    }
    EXPECT_GE(backs, 3) << "several thrusts";
    // The shaft turns round after passing an end, so it overshoots by at most one step's travel: a
    // full `NewAnchorSpeed` in front and two thirds of it at the back. A speed of 0.3 would allow
    // 0.3 and 0.2.
    EXPECT_GT(hi, Lance::kFront);
    EXPECT_LE(hi, Lance::kFront + lance.NewAnchorSpeed + 1e-4f);
    EXPECT_GE(lo, Lance::kBack - lance.NewAnchorSpeed / 1.5f - 1e-4f);
    // The thrust may stop at any point of its stroke, so the anchor must be put back at exactly
    // `kBack`. The parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(lance.JointManche->anchor(), (Vec2{0, Lance::kBack}));
    EXPECT_EQ(lance.rb->constraints(), 0);
    // The grip slid along the shaft while the hand kept its side of the joint.
    EXPECT_FALSE(lance.JointManche->autoConfigureConnectedAnchor());
}

TEST_F(DuelWeaponTest, SpearIsThrownAlongTheAimAndTheBackArmSwingsFree) {
    start(24);
    Lancier& spear = component<Lancier>("Perso/bout/Weapons/Spear1");
    // Checked before any flick: the joint limits are off from the start, not as a result of the
    // throw.
    EXPECT_FALSE(spear.AutreBras->getComponent<engine::HingeJoint2D>()->useLimits());
    flickStick(kAhead);
    GameObject& thrown = *spear.Montagne;
    ASSERT_TRUE(thrown.activeSelf());
    EXPECT_EQ(spear.Cooldown, Lancier::kCooldown);
    EXPECT_EQ(spear.symboleUlt->color, engine::Color::black());
    // Taken once the flick is over, so the distance covers the five steps below and nothing before
    // them.
    const Vec2 from = thrown.transform().position().xy();
    step(5);
    const Vec2 moved = thrown.transform().position().xy() - from;
    // The dot product counts motion along the aim and ignores sideways drift. As the aim is about
    // 0.95 long, 1.5 here means roughly 1.58 units of flight.
    EXPECT_GT(moved.x * kAhead.x + moved.y * kAhead.y, 1.5f) << "it flies along the aim";
    // Without a parent the spear is not dragged along by the wielder's arm.
    EXPECT_EQ(thrown.parent(), nullptr);
}

// Holds the main sabre of a pair, whose two forms are a single blade with a second sabre in the
// other hand, or one double blade.
class LightsaberTest : public DuelWeaponTest {
protected:
    // A failed assertion here keeps the test body from running, so the tests may use `main_` and
    // its partner without checking them.
    void SetUp() override {
        start(25);
        main_ = &component<lightsab>("Perso/bout/Weapons/Lightsaber1");
        ASSERT_TRUE(main_->MainSabre);
        ASSERT_EQ(main_->AutreSabre.get(), scene().find("Perso/bout/Weapons/Lightsaber11"));
    }
    // Compares everything a form changes: the box, the damage and push values, and the hinge. The
    // form stores one limit used on both sides, so 30 would mean -30 to 30.
    void expectForm(const lightsab::Form& f) {
        auto* box = main_->getComponent<engine::BoxCollider2D>();
        EXPECT_EQ(box->offset(), f.offset);
        EXPECT_EQ(box->size(), f.size);
        EXPECT_FLOAT_EQ(main_->saberStat->DAMAGE, f.damage);
        EXPECT_FLOAT_EQ(main_->saberStat->chocpowerMember, f.member);
        EXPECT_FLOAT_EQ(main_->saberStat->chocpowerSmallMember, f.smallMember);
        EXPECT_FLOAT_EQ(main_->saberStat->chocpowerWeapon, f.weapon);
        EXPECT_FLOAT_EQ(main_->mainHing->limits().max, f.limit);
        EXPECT_FLOAT_EQ(main_->mainHing->limits().min, -f.limit);
    }
    // Points into the scene, which owns the sabre.
    lightsab* main_ = nullptr;
};

// A double blade replaces the second sabre, so exactly one of the two is active after each flick.
TEST_F(LightsaberTest, EachFlickTogglesSingleAndDoubleBlade) {
    GameObject& other = *main_->AutreSabre;
    EXPECT_FALSE(main_->DoubleActive);
    flickStick(kAhead);
    EXPECT_TRUE(main_->DoubleActive);
    expectForm(lightsab::kDouble);
    EXPECT_FALSE(other.activeSelf());
    EXPECT_TRUE(main_->doubleSabreApp->activeSelf());
    // Without this wait the second flick would fall within the cooldown of the first.
    step(lightsab::kCooldown);
    flickStick(kAhead);
    EXPECT_FALSE(main_->DoubleActive);
    expectForm(lightsab::kSingle);
    EXPECT_TRUE(other.activeSelf());
    EXPECT_FALSE(main_->doubleSabreApp->activeSelf());
    step(20);
    // The second sabre comes back to the free hand, not to where it was re-placed.
    const auto* pin = other.getComponent<engine::HingeJoint2D>();
    // Compares the two ends of the joint in world space. A small gap after 20 steps means that the
    // joint has pulled the sabre back to the hand.
    EXPECT_LT((pin->worldAnchor() - pin->worldConnectedAnchor()).length(), 0.2f);
}

TEST_F(LightsaberTest, AChargedPowerIsKeptUntilTheFlickReleasesItAlongTheAim) {
    // A charged lightning: no other power is drawn meanwhile.
    main_->power = lightsab::kLightning;
    main_->powerAcitavtion = true;
    main_->forceEclair->setActive(true);
    // Fifty draws in a row, because a single one could leave the power unchanged by luck.
    for (int i = 0; i < 50; ++i) main_->PowerRandom();
    EXPECT_EQ(main_->power, lightsab::kLightning);
    flickStick({0, 1});
    EXPECT_FALSE(main_->powerAcitavtion);
    EXPECT_FALSE(main_->forceEclair->activeSelf());
    GameObject& bolt = *main_->forceEclairPower;
    EXPECT_TRUE(bolt.activeSelf());
    // `remainder` folds full turns to zero, so 360 or -360 passes as well as 0, and 359.9995
    // becomes -0.0005.
    EXPECT_NEAR(std::remainder(bolt.transform().rotation(), 360.0f), 0, 1e-3) << "turned to the aim, up";
    EXPECT_TRUE(bolt.getComponent<engine::BoxCollider2D>()->enabled());
    step(main_->Cooldown);
    EXPECT_FALSE(bolt.getComponent<engine::BoxCollider2D>()->enabled()) << "off once the cooldown is at 1";
    // Draws only happen while nothing is charged.
    main_->powerAcitavtion = false;
    int charged = 0;
    // Drawing is random, so it goes on until a power is charged, 300 tries at most. The loop stops
    // at the first one, so the count is 1 on success and 0 if none came.
    for (int i = 0; i < 300 && !main_->powerAcitavtion; ++i) {
        main_->PowerRandom();
        charged += main_->powerAcitavtion;
    }
    EXPECT_EQ(charged, 1);
    EXPECT_TRUE(main_->power == lightsab::kLightning || main_->power == lightsab::kForcePush);
}

TEST_F(LightsaberTest, LightningMakesTheStruckFighterRigidForOneAndAHalfSeconds) {
    GameObject& bolt = *main_->forceEclairPower;
    auto* strike = bolt.getComponent<disemblr>();
    ASSERT_NE(strike, nullptr);
    // Placed upright 1.5 units below the torso of the other fighter, so that the bolt reaches it
    // within the single step that follows.
    WeaponPool::respawn(bolt, at("Perso 2/Corps d") - Vec2{0, 1.5f}, 0);
    step();
    ASSERT_TRUE(strike->Eletric);
    EXPECT_EQ(strike->ParentStick.get(), scene().find("Perso 2"));
    for (Rigidbody2D* body : object("Perso 2").getComponentsInChildren<Rigidbody2D>())
        EXPECT_TRUE(body->freezeRotation()) << body->gameObject().path();
    // At 50 steps a second, 1.5 seconds make 75 steps; the two extra ones keep the check clear of
    // the exact end.
    step(static_cast<int>(disemblr::kRigidSeconds * 50) + 2);
    EXPECT_FALSE(strike->Eletric);
    EXPECT_FALSE(component<Rigidbody2D>("Perso 2/Corps d").freezeRotation());
}

}  // namespace
}  // namespace game
