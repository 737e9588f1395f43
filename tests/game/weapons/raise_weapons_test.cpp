/*
 * Checks the ice cream, boots, guitar, shield and pickaxe in the loaded fight, together with the
 * objects they set off. The tests for one weapon overwrite its randomly drawn state to pick the
 * attack, flick the stick and then compare cooldown, colours, sounds and poses at exact steps,
 * often for both fighters in one scene. A table-driven pair of tests then takes the raised objects
 * by themselves and checks how long they live and which way they drive the other fighter.
 * Cooldowns fall by one a step, so a count such as step(Cooldown - 1) stops just before the step
 * of interest.
 */
#include <cmath>
#include <functional>
#include <string>

#include "tests/scenario/duel_weapon_fixture.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/point_effector2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/core/endgame.h"
#include "game/fighter/bouclier_ability.h"
#include "game/fighter/destroy_in_time.h"
#include "game/fighter/jambe.h"
#include "game/fighter/player_direction.h"
#include "game/weapons/boot.h"
#include "game/weapons/bouclier.h"
#include "game/weapons/guitarre.h"
#include "game/weapons/ice_cream.h"
#include "game/weapons/montagne.h"
#include "game/weapons/montagne_app.h"
#include "game/weapons/pioche.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_pool.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::RigidbodyConstraints2D::FreezeRotation;

// Forward and slightly up for the first fighter. The second faces the other way, so the tests
// negate x for its aim.
constexpr Vec2 kAhead{0.9f, 0.3f};

// Degrees counter-clockwise from +x, so straight up is 90.
float angleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRadToDeg; }
// Gives the shortest signed turn, between -180 and 180, so that angles on both sides of the wrap
// compare as close: 350 against 10 is a difference of 340 and comes out as -20.
float turnBetween(float a, float b) { return std::remainder(a - b, 360.0f); }
// The world direction of an object's own +y.
Vec2 upOf(const GameObject& o) { return Vec2{0, 1}.rotated(o.transform().rotation()); }

class RaiseWeaponsTest : public DuelWeaponTest {
protected:
    // The weapon's behaviour on one side; its object is named for the side.
    template <class T>
    T& weapon(const std::string& blue, const std::string& red, bool second = false) {
        // Arm and weapon are both named by side, so a wrong name on either side is reported by the
        // lookup and not taken for the other fighter's weapon.
        return second ? component<T>("Perso 2/bout2/Weapons/" + red) : component<T>("Perso/bout/Weapons/" + blue);
    }
    Rigidbody2D& body(GameObject& o) { return *o.getComponent<Rigidbody2D>(); }
};

// ---------------------------------------------------------------- ice cream

TEST_F(RaiseWeaponsTest, IceCreamFlingsTheScoopOutOfTheConeTopOnBothSides) {
    start(10);
    // Both sides run in the same scene one after the other, so sounds are compared with a count
    // taken just before the flick and not with fixed numbers.
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        IceCream& ice = weapon<IceCream>("IceCream1", "IceCream2", red);
        EXPECT_EQ(ice.symboleUlt->color, red ? IceCream::kRedReady : WeaponBase::kCyan);
        GameObject& scoop = *ice.Montagne;
        EXPECT_EQ(scoop.parent(), nullptr) << "the scoop flies free of the cone";
        const std::size_t splashes = sound_->count("splash");
        flickStick(red ? Vec2{-kAhead.x, kAhead.y} : kAhead, red);
        ASSERT_TRUE(scoop.activeSelf());
        EXPECT_EQ(sound_->count("splash"), splashes + 1);
        EXPECT_EQ(ice.Cooldown, IceCream::kCooldown);
        // White marks a weapon that is cooling down; the fighter's own colour comes back when the
        // cooldown has run out, which the end of the loop body checks.
        EXPECT_EQ(ice.symboleUlt->color, engine::Color::white());
        // Turned half round from the cone, it leaves along the cone's own +y: out of its top.
        EXPECT_NEAR(turnBetween(scoop.transform().rotation(), ice.transform().rotation() + 180), 0, 25);
        const Vec2 v = body(scoop).velocity();
        EXPECT_GT(v.length(), 15);
        EXPECT_NEAR(turnBetween(angleOf(v), angleOf(upOf(ice.gameObject()))), 0, 30);
        step(ice.Cooldown);
        EXPECT_EQ(ice.symboleUlt->color, red ? IceCream::kRedReady : WeaponBase::kCyan);
    }
}

TEST_F(RaiseWeaponsTest, TheScoopRaisesAnUprightMoundAndASplashWhereItLands) {
    start(10);
    IceCream& ice = weapon<IceCream>("IceCream1", "IceCream2");
    GameObject& scoop = *ice.Montagne;
    auto& seed = *scoop.getComponent<MontagneApp>();
    // The scoop's MontagneApp is the seed: it holds the mound and the splash and switches both on
    // where the scoop lands. The mound's own Montagne then makes it grow.
    GameObject& mound = *seed.Montagne;
    GameObject& splash = *seed.MontagneCollision;
    auto& rise = *mound.getComponent<Montagne>();
    // Dropped onto the sand from above, turned.
    WeaponPool::activateAt(scoop, {3, 4}, 70);
    int steps = 0;
    // The scoop switches itself off on landing. The limit keeps a scoop that never lands from
    // hanging the test, and the assertion after the loop reports it.
    while (scoop.activeSelf() && steps < 200) {
        step();
        ++steps;
    }
    ASSERT_FALSE(scoop.activeSelf()) << "it landed";
    ASSERT_TRUE(mound.activeSelf());
    ASSERT_TRUE(splash.activeSelf());
    const Vec2 landed = mound.transform().position().xy();
    EXPECT_LT(landed.y, 2.5f);
    EXPECT_LT((splash.transform().position().xy() - landed).length(), 1e-4);
    // The scoop was dropped with a turn of 70 degrees, so a mound that took over its rotation
    // would be far outside this tolerance.
    EXPECT_NEAR(turnBetween(mound.transform().rotation(), 0), 0, 1e-3) << "it rises upright, not turned like the seed";
    EXPECT_NEAR(turnBetween(splash.transform().rotation(), mound.transform().rotation()), 0, 1e-3);
    float last = 0;
    for (int i = 0; i < 40; ++i) {
        step();
        // Height may stand still but must not drop at any of these 40 steps, and it ends at
        // Maxtaille times rationGrossi.
        EXPECT_GE(mound.transform().localScale().y, last);
        last = mound.transform().localScale().y;
    }
    EXPECT_NEAR(last, rise.Maxtaille * rise.rationGrossi, 0.05f);
    EXPECT_LT((mound.transform().position().xy() - landed).length(), 1e-3) << "a mound stands where it rose";
    // A second landing of the same seed while it is off raises nothing.
    splash.setActive(false);
    // Called directly while the scoop is switched off, as a repeated contact would do. The splash
    // was put out just before, so it shows whether raise() acted.
    seed.raise();
    EXPECT_FALSE(splash.activeSelf());
}

// ---------------------------------------------------------------- boot

TEST_F(RaiseWeaponsTest, BootsSwingTheLegsFastAndAreFighterPartsToTheLethalZones) {
    start(11);
    // Two boots for each fighter, with the layer they must be on and the fighter they must count
    // for.
    struct Case {
        const char* path;
        int layer;
        bool first;
    } cases[] = {
        {"Perso/bout/Weapons/Chaussure1", WeaponLayers::kBlueLeap, true},
        {"Perso/bout/Weapons/Chaussure11", WeaponLayers::kBlueLeap, true},
        {"Perso 2/bout2/Weapons/Chaussure2", WeaponLayers::kRedLeap, false},
        {"Perso 2/bout2/Weapons/Chaussure22", WeaponLayers::kRedLeap, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Boot& boot = component<Boot>(c.path);
        EXPECT_EQ(boot.gameObject().layer(), c.layer);
        // A boot has to count for its own fighter and not for the other; if it counted for both or
        // for neither, a lethal zone could not tell who lost.
        EXPECT_EQ(endgame::touchesFirstFighter(boot.gameObject()), c.first);
        EXPECT_EQ(endgame::touchesSecondFighter(boot.gameObject()), !c.first);
        // A boot holds both of its fighter's legs and has to speed up the two of them.
        for (Jambe* leg : {boot.vite.get(), boot.vite2.get()}) {
            ASSERT_NE(leg, nullptr);
            EXPECT_EQ(leg->revSpeed, Boot::kLegSpeed);
        }
        ASSERT_TRUE(boot.KnockBack && boot.KnockBackTaille);
        EXPECT_EQ(boot.KnockBack->forceMagnitude, Boot::kKnockBackForce);
        EXPECT_FLOAT_EQ(boot.KnockBackTaille->radius(), Boot::kKnockBackRadius);
        EXPECT_EQ(boot.TrailYOYO->startColor, c.first ? WeaponBase::kCyan : WeaponBase::kYellow);
    }
}

TEST_F(RaiseWeaponsTest, ARedBootInTheWaterLosesTheRoundForRed) {
    start(11);
    Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
    GameObject& boot = object("Perso 2/bout2/Weapons/Chaussure22");
    endgame* water = nullptr;
    // Among the lethal zones this keeps the one furthest to the right.
    for (endgame* zone : scene().findObjectsOfType<endgame>())
        if (!water || zone->transform().position().x > water->transform().position().x) water = zone;
    ASSERT_NE(water, nullptr);
    // Only the boot is held in the zone; the rest of the fighter stays on the sand.
    const Vec2 in = water->transform().position().xy();
    int steps = 0;
    for (; steps < 30 && gm.nombreParty == 0; ++steps) {
        // The position is set again before each step, because the joints of the fighter would
        // otherwise pull the boot back out of the zone.
        body(boot).setPosition(in);
        step();
    }
    ASSERT_EQ(gm.nombreParty, 1) << "no ending after " << steps << " steps";
    // The win goes to the first fighter's side, since the boot in the water belongs to the second.
    EXPECT_EQ(gm.GaucheVictory, 1);
    EXPECT_EQ(gm.DroiteVictory, 0);
}

TEST_F(RaiseWeaponsTest, BoostedBootKicksUpAndBlastsAtItsFirstContactOnly) {
    start(11);
    Boot& boot = weapon<Boot>("Chaussure1", "Chaussure2");
    GameObject& blast = *boot.ExplosionYoyo;
    Rigidbody2D& rb = body(boot.gameObject());
    // The boot brought down hard onto the sand beside its fighter's foot.
    auto slam = [&] {
        // Each slam starts from the same place beside the foot with the same downward speed, and
        // ends at the blast or after 8 steps, whichever comes first.
        rb.setPosition(at("Perso/Pied") + Vec2{0.8f, 0.7f});
        rb.setVelocity({0, -15});
        for (int i = 0; i < 8 && !blast.activeSelf(); ++i) step();
    };
    slam();
    EXPECT_FALSE(blast.activeSelf()) << "no boost, no blast";
    // Taken before the flick, so that the check below measures the gain in upward speed and not
    // the speed left over from the slam.
    const float vy = rb.velocity().y;
    flickStick(kAhead);
    EXPECT_EQ(boot.Cooldown, Boot::kCooldown);
    EXPECT_EQ(boot.yoyoPower, Boot::kBoostSteps);
    // GoOn is the charge for one blast: the flick sets it and the first contact takes it away, so
    // later contacts in the same cooldown set nothing off.
    EXPECT_TRUE(boot.GoOn);
    EXPECT_EQ(boot.TrailYOYO->startColor, engine::Color::white());
    EXPECT_GT(rb.velocity().y - vy, 10) << "kicked upwards";
    const std::size_t bangs = sound_->count("explosion");
    slam();
    ASSERT_TRUE(blast.activeSelf()) << "the boosted boot's first contact sets its blast off";
    EXPECT_FALSE(boot.GoOn);
    EXPECT_LT((blast.transform().position().xy() - boot.transform().position().xy()).length(), 1);
    EXPECT_GT(sound_->count("explosion"), bangs);
    blast.setActive(false);
    slam();
    EXPECT_FALSE(blast.activeSelf()) << "only the first contact";
    // An active blast is not set off again.
    boot.GoOn = true;
    // With the blast already on, the contact must use up the charge but neither move the blast nor
    // play its sound. The callback is called by hand, so no step passes in between and the
    // position can be compared exactly.
    blast.setActive(true);
    const Vec2 where = blast.transform().position().xy();
    const std::size_t later = sound_->count("explosion");
    boot.onCollisionEnter2D(engine::Collision2D{});
    EXPECT_FALSE(boot.GoOn);
    EXPECT_EQ(blast.transform().position().xy(), where);
    EXPECT_EQ(sound_->count("explosion"), later);
    // Ready again: the trail shows the fighter's colour and a boost no longer holds.
    boot.GoOn = true;
    // Nothing touches GoOn here except the cooldown running out, which has to drop a charge that
    // no contact used.
    step(boot.Cooldown);
    EXPECT_FALSE(boot.GoOn);
    EXPECT_EQ(boot.TrailYOYO->startColor, WeaponBase::kCyan);
}

// ---------------------------------------------------------------- guitar

// Each attack by the drawn state, on both sides: its object and sound, and the next draw.
TEST_F(RaiseWeaponsTest, GuitarPlaysTheDrawnAttackAndDrawsTheNext) {
    start(13);
    struct Case {
        int state;
        const char* clip;
    } cases[] = {{Guitarre::kLaser, "guitarRiff"}, {Guitarre::kGust, "guitarStrum"}, {Guitarre::kNotes, "guitarNotes"}};
    for (bool red : {false, true}) {
        Guitarre& g = weapon<Guitarre>("Guitare1", "Guitare2", red);
        // The order matches the state values, so objects[c.state] is the object of the drawn
        // attack.
        GameObject* objects[] = {g.Laser.get(), g.UpSouffle.get(), g.RandomAttackNote.get()};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(red ? "red " : "blue ") + c.clip);
            // Runs past zero, so that the draw made there is over before StatePower is
            // overwritten. A cooldown that is already below zero counts as 0, which leaves one
            // step.
            step(std::max(g.Cooldown, 0) + 1);
            // Objects left from the attack before could still be on and would spoil the check that
            // just one of the three is active.
            for (GameObject* o : objects) o->setActive(false);
            g.StatePower = c.state;
            // The symbol takes its colour from StatePower during a step, so the new value needs
            // one before it shows.
            step();
            EXPECT_EQ(g.symboleUlt->color, Guitarre::kReady[static_cast<std::size_t>(c.state)]);
            const std::size_t plays = sound_->count(c.clip);
            flickStick(red ? Vec2{-kAhead.x, kAhead.y} : kAhead, red);
            EXPECT_EQ(g.Cooldown, Guitarre::kCooldown);
            EXPECT_EQ(sound_->count(c.clip), plays + 1);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(objects[i]->activeSelf(), i == c.state) << i;
            // By now the next attack is already drawn, and it may be the same one again; all that
            // can be checked is that it lies in range.
            EXPECT_GE(g.StatePower, 0);
            EXPECT_LE(g.StatePower, 2);
            EXPECT_EQ(g.symboleUlt->color, engine::Color::white());
            // The laser alone holds the guitar's rotation; gust and notes leave it free.
            EXPECT_EQ(g.rb->freezeRotation(), c.state == Guitarre::kLaser);
            const Vec2 at = objects[c.state]->transform().position().xy();
            EXPECT_LT((at - g.transform().position().xy()).length(), 0.5f) << "played at the guitar";
        }
    }
}

TEST_F(RaiseWeaponsTest, LaserLeavesTheGuitarSideHeldStillFor79StepsAndFollowsWhileTheCooldownIsAbove60) {
    start(13);
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Guitarre& g = weapon<Guitarre>("Guitare1", "Guitare2", red);
        GameObject& laser = *g.Laser;
        g.StatePower = Guitarre::kLaser;
        flickStick(red ? Vec2{-kAhead.x, kAhead.y} : kAhead, red);
        ASSERT_TRUE(laser.activeSelf());
        // The step that fires the laser already takes one off the block.
        EXPECT_EQ(g.CountLaserBlock, Guitarre::kLaserBlock - 1);
        // The beam's own +y (its length) points out of the guitar's side, away from the mirror line.
        const float turn = red ? 90.0f : -90.0f;
        // Leaves the cooldown at kHeldAbove + 2, which is 62 for a limit of 60. The two single
        // steps further down then land on 61 and on 60, one on each side of the limit.
        for (int i = 1; g.Cooldown > Guitarre::kHeldAbove + 2; ++i) {
            step();
            EXPECT_NEAR(turnBetween(laser.transform().rotation(), g.transform().rotation() + turn), 0, 2);
            EXPECT_LT((laser.transform().position().xy() - g.transform().position().xy()).length(), 0.5f);
            // The count is kLaserBlock - 1 when the loop starts and falls by one a step, so after
            // i steps it is kLaserBlock - 1 - i: 2 at this i, and 1 at the next.
            if (i == Guitarre::kLaserBlock - 3) {
                EXPECT_EQ(g.CountLaserBlock, 2);
                EXPECT_TRUE(g.rb->freezeRotation());
            } else if (i == Guitarre::kLaserBlock - 2) {
                EXPECT_EQ(g.CountLaserBlock, 1);
                EXPECT_FALSE(g.rb->freezeRotation()) << "free again on the step the count was 2";
            }
        }
        EXPECT_EQ(g.CountLaserBlock, 0);
        // The guitar knocked a unit up: the beam follows at 61, stays where it was from 60 on.
        for (bool held : {true, false}) {
            const Vec2 was = laser.transform().position().xy();
            // A beam that follows the guitar moves with it by about a unit; one that has been let
            // go stays put, well under the half unit used to tell the two apart.
            g.rb->setPosition(g.rb->position() + Vec2{0, 1});
            step();
            ASSERT_TRUE(laser.activeSelf());
            EXPECT_EQ((laser.transform().position().xy() - was).length() > 0.5f, held) << g.Cooldown;
        }
        EXPECT_EQ(g.Cooldown, Guitarre::kHeldAbove);
        // Lets this side's cooldown run out before the other side has its turn.
        step(g.Cooldown + 1);
    }
}

// ---------------------------------------------------------------- shield

TEST_F(RaiseWeaponsTest, ShieldWallGrowsIsDrivenOutAndIsBackToItsSizeExactly80StepsAfterUse) {
    start(22);
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Bouclier& shield = weapon<Bouclier>("Bouclier1", "Bouclier2", red);
        GameObject& o = shield.gameObject();
        // The limbs and the torso of the second fighter have the same names as the first's, with
        // this ending.
        const std::string d = red ? " d" : "";
        // The bodies whose rotation the wall holds while it is driven out: the shield, both parts
        // of the arm behind it, and the torso.
        Rigidbody2D* held[] = {shield.rb.get(), &component<Rigidbody2D>((red ? "Perso 2/Bras" : "Perso/Bras") + d),
                               &component<Rigidbody2D>((red ? "Perso 2/Avant Bras" : "Perso/Avant Bras") + d),
                               &component<Rigidbody2D>((red ? "Perso 2/Corps" : "Perso/Corps") + d)};
        EXPECT_EQ(shield.Bras.get(), &held[1]->gameObject());
        // Overrides the drawn ability, so the test does not depend on the random draw.
        shield.Power = Bouclier::kWall;
        const float size = o.transform().localScale().x;
        const std::size_t plays = sound_->count("shield");
        const Vec2 aim = red ? Vec2{-kAhead.x, kAhead.y} : kAhead;
        flickStick(aim, red);
        EXPECT_EQ(shield.Cooldown, Bouclier::kCooldown);
        EXPECT_EQ(sound_->count("shield"), plays + 1);
        EXPECT_EQ(shield.ImageIsReady->color, WeaponBase::kGrey);
        EXPECT_FLOAT_EQ(o.transform().localScale().x, size * Bouclier::kGrowth);
        EXPECT_FLOAT_EQ(o.transform().localScale().y, size * Bouclier::kGrowth);
        EXPECT_EQ(shield.rb->drag(), Bouclier::kWallDamping);
        const Vec2 from = o.transform().position().xy();
        // Brings the cooldown from kCooldown down to kDrivenAbove + 1, the last step on which the
        // wall is still driven. The single step further down reaches kDrivenAbove and must free
        // all four bodies.
        step(Bouclier::kCooldown - Bouclier::kDrivenAbove - 1);
        for (Rigidbody2D* b : held) EXPECT_TRUE(b->freezeRotation()) << b->gameObject().path();
        const Vec2 driven = o.transform().position().xy() - from;
        // The dot product with the aim counts only movement in that direction, so being pushed
        // sideways or backwards does not pass.
        EXPECT_GT(driven.x * aim.x + driven.y * aim.y, 1) << "driven out along the aim";
        step();
        for (Rigidbody2D* b : held) EXPECT_EQ(b->constraints(), 0) << b->gameObject().path();
        // Stops at kShrinkAt + 1 with the wall still at full size; the next step reaches
        // kShrinkAt. The steps since the flick then add up to kCooldown - kShrinkAt, the 80 of the
        // test's name.
        step(Bouclier::kDrivenAbove - Bouclier::kShrinkAt - 1);  // 79 steps after use
        EXPECT_FLOAT_EQ(o.transform().localScale().x, size * Bouclier::kGrowth);
        step();
        EXPECT_NEAR(o.transform().localScale().x, size, 1e-5);
        EXPECT_EQ(shield.rb->drag(), 0);
        step(shield.Cooldown + 1);
    }
}

TEST_F(RaiseWeaponsTest, ShockWaveFliesOutOfTheShieldFaceAndLeavesTheShieldUnchanged) {
    start(22);
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Bouclier& shield = weapon<Bouclier>("Bouclier1", "Bouclier2", red);
        GameObject& o = shield.gameObject();
        GameObject& wave = *shield.Shockwave;
        shield.Power = Bouclier::kShockWave;
        // The ready colour is refreshed in a step, so the overridden ability needs one to show.
        step();
        EXPECT_EQ(shield.ImageIsReady->color, Bouclier::kWaveReady);
        const engine::Vec3 size = o.transform().localScale();
        const float drag = shield.rb->drag();
        const std::size_t plays = sound_->count("shockwave");
        flickStick(red ? Vec2{-kAhead.x, kAhead.y} : kAhead, red);
        ASSERT_TRUE(wave.activeSelf());
        EXPECT_EQ(sound_->count("shockwave"), plays + 1);
        // The wave leaves from opposite faces on the two sides, because the second fighter's
        // shield is the mirror image of the first's.
        const float turn = red ? 90.0f : -90.0f;
        EXPECT_NEAR(turnBetween(wave.transform().rotation(), o.transform().rotation() + turn), 0, 10);
        // Along the wave's own +y, which the turn puts on the shield's face.
        const Vec2 v = body(wave).velocity();
        EXPECT_GT(v.length(), 20);
        EXPECT_NEAR(turnBetween(angleOf(v), angleOf(upOf(wave))), 0, 10);
        // Watches the whole cooldown, including the steps at which a wall would be freed and
        // shrunk. If that shrinking also ran after a wave, a shield that had not grown would lose
        // size with each use.
        for (int i = 0; i < Bouclier::kCooldown; ++i) {
            step();
            ASSERT_EQ(o.transform().localScale(), size) << i;
            ASSERT_EQ(shield.rb->drag(), drag) << i;
            ASSERT_FALSE(shield.rb->freezeRotation()) << i;
        }
    }
}

TEST_F(RaiseWeaponsTest, ShieldDrawsItsNextAbilityOnlyWhenTheCooldownReachesZero) {
    start(22);
    Bouclier& shield = weapon<Bouclier>("Bouclier1", "Bouclier2");
    flickStick(kAhead);
    // Stops one step short of zero, so the draw has to fall in the single step below.
    step(shield.Cooldown - 1);
    ASSERT_EQ(shield.Cooldown, 1);
    shield.Power = 7;  // no ability: shows whether a draw happened
    step();
    EXPECT_TRUE(shield.Power == Bouclier::kWall || shield.Power == Bouclier::kShockWave);
    EXPECT_EQ(shield.ImageIsReady->color, shield.Power == Bouclier::kShockWave ? Bouclier::kWaveReady : WeaponBase::kCyan);
    shield.Power = 7;
    // The cooldown is no longer above zero during these steps. A draw made whenever it is not
    // positive, instead of on reaching zero, would replace the 7.
    step(20);
    EXPECT_EQ(shield.Power, 7);
}

// The wall is a weapon part: driven into the other fighter's grown bubble it stops the growth and
// shrinks it.
TEST_F(RaiseWeaponsTest, ShieldWallDrivenIntoTheOtherBubbleShrinksIt) {
    start(22);
    Bouclier& shield = weapon<Bouclier>("Bouclier1", "Bouclier2");
    GameObject& bubble = *component<PlayerDirection>("Perso 2/bout2").Shield;
    auto& grow = *bubble.getComponent<BouclierAbility>();
    // Sets the size the bubble grows to, so it is full within the 200 steps allowed.
    grow.sizeMax = 3;
    const Vec2 ahead = Vec2{1, 0};
    WeaponPool::respawn(bubble, shield.transform().position().xy() + ahead * 3.2f, 0);
    for (int i = 0; i < 200 && !grow.reachMaxSize; ++i) {
        // Keeps the bubble from reaching the end of its life while the test waits, as
        // DestroyInTime would switch it off; the second loop does the same.
        bubble.getComponent<DestroyInTime>()->time = 0;
        step();
    }
    ASSERT_TRUE(grow.reachMaxSize);
    const float full = grow.size;
    // Half the bubble's size plus 2.2 ahead of the shield: with a size of 3 the centre is 3.7
    // away, which leaves the wall room to be driven into it.
    WeaponPool::place(bubble, shield.transform().position().xy() + ahead * (full * 0.5f + 2.2f), 0);
    shield.Power = Bouclier::kWall;
    flickStick(ahead);
    // Holds the size from the step before the hit. It shows that the bubble was still full when it
    // was struck, and that this one step took at least a whole unit off.
    float before = grow.size;
    for (int i = 0; i < 45 && !grow.attackedShield; ++i) {
        before = grow.size;
        bubble.getComponent<DestroyInTime>()->time = 0;
        step();
    }
    ASSERT_TRUE(grow.attackedShield);
    EXPECT_GT(before, full - 1e-4f);
    EXPECT_LE(grow.size, before - 1 + 1e-4f);
}

// ---------------------------------------------------------------- pickaxe

TEST_F(RaiseWeaponsTest, PickaxeBringsOutTheDrawnBlockAndHidesItsSign) {
    start(27);
    for (bool red : {false, true}) {
        Pioche& pick = weapon<Pioche>("Pioche1", "Pioche2", red);
        // Signs and blocks are listed in the order of the StatePower values, so one index picks
        // both.
        GameObject* badges[] = {pick.TntLogo.get(), pick.RockLogo.get(), pick.PistonLogo.get()};
        GameObject* blocks[] = {pick.Tnt.get(), pick.Rock.get(), pick.Piston.get()};
        for (GameObject* b : blocks) ASSERT_NE(b, nullptr);
        EXPECT_TRUE(pick.Logo->activeSelf());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(badges[i]->activeSelf(), i == pick.StatePower) << i;
        EXPECT_FALSE(pick.symboleUlt->activeSelf());
        for (int block : {Pioche::kTnt, Pioche::kRock, Pioche::kPiston}) {
            SCOPED_TRACE(std::string(red ? "red " : "blue ") + std::to_string(block));
            step(std::max(pick.Cooldown, 0) + 1);
            // A draw sets StatePower and its sign together. Overwriting the state alone would
            // leave the sign of another block showing, so the signs are set by hand to agree with
            // it.
            for (GameObject* b : badges) b->setActive(false);
            pick.StatePower = block;
            badges[block]->setActive(true);
            const Vec2 aim = red ? Vec2{-kAhead.x, kAhead.y} : kAhead;
            flickStick(aim, red);
            EXPECT_EQ(pick.Cooldown, Pioche::kCooldown);
            EXPECT_FALSE(pick.Logo->activeSelf());
            EXPECT_FALSE(badges[block]->activeSelf());
            // symboleUlt shows during the cooldown, in the place of the logo and the sign of the
            // drawn block.
            EXPECT_TRUE(pick.symboleUlt->activeSelf());
            ASSERT_TRUE(blocks[block]->activeSelf());
        }
    }
}

// Where each block is set down, taken in the step of the flick itself.
TEST_F(RaiseWeaponsTest, PickaxeSetsTheBlocksDownAtItOrBesideTheWielder) {
    start(27);
    for (bool red : {false, true}) {
        Pioche& pick = weapon<Pioche>("Pioche1", "Pioche2", red);
        GameObject* blocks[] = {pick.Tnt.get(), pick.Rock.get(), pick.Piston.get()};
        for (int block : {Pioche::kTnt, Pioche::kRock, Pioche::kPiston}) {
            SCOPED_TRACE(std::string(red ? "red " : "blue ") + std::to_string(block));
            pick.Cooldown = 5;  // no new draw in this step
            pick.StatePower = block;
            // Fills in what a flick would have left behind, the aim and the flag that one was
            // made, so that fixedUpdate() can be called without going through the input system.
            pick.Power = red ? Vec2{-1, 0} : Vec2{1, 0};
            pick.directionChosen = true;
            // Read before the call, and no physics step runs until the checks are done, so the
            // block's position can be compared almost exactly with where the pickaxe was.
            const Vec2 grip = pick.transform().position().xy();
            const float turn = pick.transform().rotation();
            pick.fixedUpdate();
            GameObject& b = *blocks[block];
            ASSERT_TRUE(b.activeSelf());
            const Vec2 away = b.transform().position().xy() - grip;
            if (block == Pioche::kTnt) {
                EXPECT_LT(away.length(), 1e-4) << "at the pickaxe";
                // The throw is an impulse, so the speed it gives is kThrow divided by the mass,
                // with its sign taken from the aim: negative for the second fighter.
                EXPECT_NEAR(body(b).velocity().x, pick.Power.x * Pioche::kThrow / body(b).mass(), 1e-3)
                    << "thrown along the aim";
            } else {
                // Two units back along the pickaxe's own x; the second fighter's is the mirror image.
                const Vec2 side = Vec2{red ? 2.0f : -2.0f, 0}.rotated(turn);
                EXPECT_LT((away - side).length(), 1e-4);
                // The rock stands upright however the pickaxe is held; the piston is turned half
                // round from it.
                const float expected = block == Pioche::kRock ? 0 : turn + 180;
                EXPECT_NEAR(turnBetween(b.transform().rotation(), expected), 0, 1e-3);
            }
            step(3);
        }
    }
}

TEST_F(RaiseWeaponsTest, PickaxeDrawsItsNextBlockOnceWhenTheCooldownIsExactlyZero) {
    start(27);
    Pioche& pick = weapon<Pioche>("Pioche1", "Pioche2");
    flickStick(kAhead);
    step(pick.Cooldown - 1);
    ASSERT_EQ(pick.Cooldown, 1);
    // Logo and sign stay hidden for the whole cooldown and come back with the draw.
    EXPECT_FALSE(pick.Logo->activeSelf());
    pick.StatePower = 9;  // no block: shows whether a draw happened
    step();
    ASSERT_GE(pick.StatePower, 0);
    ASSERT_LE(pick.StatePower, 2);
    EXPECT_TRUE(pick.Logo->activeSelf());
    GameObject* badges[] = {pick.TntLogo.get(), pick.RockLogo.get(), pick.PistonLogo.get()};
    EXPECT_TRUE(badges[pick.StatePower]->activeSelf());
    EXPECT_FALSE(pick.symboleUlt->activeSelf());
    pick.StatePower = 9;
    // Well past zero now: the draw belongs to the step that reaches zero and must not be repeated
    // after it.
    step(30);
    EXPECT_EQ(pick.StatePower, 9);
}

// ---------------------------------------------------------------- what rises: life and push

struct Raised {
    // The number handed to start(), so that the fight contains the object that find looks for.
    int weapon;
    // Becomes the ending of the test's name, with spaces replaced.
    const char* name;
    // A function and not a pointer to the object, because the table is built before any scene is
    // loaded.
    GameObject* (*find)(engine::Scene&);
    int life;        // steps from switching on to switching itself off
    Vec2 offset;     // where it is set off, from the other fighter's torso
    float rotation;  // its pose there
    Vec2 launch;     // a velocity it is given there
    Vec2 push;       // the way it drives the other fighter; zero: it drives nothing
};

// The rows below use the result unchecked, so the name must belong to the weapon that the row
// starts the fight with.
GameObject* onBlue(engine::Scene& s, const char* weapon) { return s.find(std::string("Perso/bout/Weapons/") + weapon); }

// The objects are set to the left of the other fighter's torso and drive it to the right, except
// the gust, which blows up from below. A rotation of -90 turns an object's own +y to the right, so
// the laser and the shock wave point at the fighter. The TNT has no push because it does nothing
// until its fuse ends, which has a test of its own.
const Raised kRaised[] = {
    {10, "scoop", [](engine::Scene& s) { return onBlue(s, "IceCream1")->getComponent<IceCream>()->Montagne.get(); },
     120, {-2.5f, 1}, 0, {12, 0}, {1, 0}},
    {10, "mound",
     [](engine::Scene& s) {
         return onBlue(s, "IceCream1")->getComponent<IceCream>()->Montagne->getComponent<MontagneApp>()->Montagne.get();
     },
     150, {-0.9f, -1.4f}, 0, {}, {1, 0}},
    {10, "splash",
     [](engine::Scene& s) {
         return onBlue(s, "IceCream1")
             ->getComponent<IceCream>()
             ->Montagne->getComponent<MontagneApp>()
             ->MontagneCollision.get();
     },
     10, {-1.2f, 0}, 0, {}, {1, 0}},
    {11, "boot blast", [](engine::Scene& s) { return onBlue(s, "Chaussure1")->getComponent<Boot>()->ExplosionYoyo.get(); },
     10, {-1, 0}, 0, {}, {1, 0}},
    {13, "laser", [](engine::Scene& s) { return onBlue(s, "Guitare1")->getComponent<Guitarre>()->Laser.get(); }, 100,
     {-2.6f, 0.3f}, -90, {}, {1, 0}},
    {13, "gust", [](engine::Scene& s) { return onBlue(s, "Guitare1")->getComponent<Guitarre>()->UpSouffle.get(); }, 90,
     {0, -1.8f}, 0, {}, {0, 1}},
    {13, "notes", [](engine::Scene& s) { return onBlue(s, "Guitare1")->getComponent<Guitarre>()->RandomAttackNote.get(); },
     70, {-1.6f, 0}, 0, {}, {1, 0}},
    {22, "shock wave", [](engine::Scene& s) { return onBlue(s, "Bouclier1")->getComponent<Bouclier>()->Shockwave.get(); },
     30, {-3, 0}, -90, {40, 0}, {1, 0}},
    {27, "TNT", [](engine::Scene& s) { return s.findObjectOfType<weaponChoose>(true)->PiocheBleu[0].get(); }, 150,
     {-3, 0}, 0, {}, {}},
    {27, "rock", [](engine::Scene& s) { return s.findObjectOfType<weaponChoose>(true)->PiocheBleu[1].get(); }, 300,
     {-2.5f, 0.5f}, 0, {20, 0}, {1, 0}},
    {27, "piston", [](engine::Scene& s) { return s.findObjectOfType<weaponChoose>(true)->PiocheBleu[2].get(); }, 300,
     {-1.3f, 0}, 0, {}, {1, 0}},
};

class RaisedObjectTest : public RaiseWeaponsTest, public ::testing::WithParamInterface<Raised> {
protected:
    void SetUp() override {
        start(GetParam().weapon);
        raised_ = GetParam().find(scene());
        ASSERT_NE(raised_, nullptr);
        // Off to begin with, so that its life is counted from setOff() and nothing pushes the
        // fighter before that.
        raised_->setActive(false);
    }
    // The mean position of the other fighter's bodies.
    Vec2 redMean() {
        // A plain mean in which a light limb counts as much as the torso, so a push shows
        // whichever part it hits. The second fighter must have at least one body, since the count
        // is the divisor.
        Vec2 sum{};
        int n = 0;
        for (Rigidbody2D* b : object("Perso 2").getComponentsInChildren<Rigidbody2D>()) {
            sum = sum + b->position();
            ++n;
        }
        return sum / static_cast<float>(n);
    }
    void setOff(Vec2 at) {
        // What a seed raises is built under it until it first lands.
        WeaponPool::release(raised_);
        WeaponPool::respawn(*raised_, at, GetParam().rotation);
        // Objects without a launch in the table may have no body at all, so body() must not be
        // called for them.
        if (GetParam().launch != Vec2{}) body(*raised_).setVelocity(GetParam().launch);
    }
    GameObject* raised_ = nullptr;
};

TEST_P(RaisedObjectTest, SwitchesItselfOffAtTheEndOfItsLife) {
    // Without gravity and far above the sand the object meets nothing that could end its life
    // early. The fixture puts the physics settings back for the next test.
    engine::Physics2D::setGravity({0, 0});
    setOff({0, 40});
    // Cancels the launch that setOff() has just given, so the object stays where it is.
    if (auto* b = raised_->getComponent<Rigidbody2D>()) b->setVelocity({});
    int steps = 0;
    // The limit is well above the longest life in the table, 300, so an object that never ends
    // fails the comparison and does not hang the test.
    while (raised_->activeSelf() && steps < 1000) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, GetParam().life);
    // Only the mound has a Montagne; it must be back at zero height, or its next rise would start
    // from the old size.
    if (auto* rise = raised_->getComponent<Montagne>()) {
        EXPECT_EQ(rise->taille, 0);
        EXPECT_EQ(raised_->transform().localScale().y, 0) << "gone back to nothing for its next rise";
    }
}

TEST_P(RaisedObjectTest, DrivesTheOtherFighterItsWay) {
    const Raised& r = GetParam();
    step(60);  // the fighter has settled on its feet
    const Vec2 torso = at("Perso 2/Corps d");
    const Vec2 before = redMean();
    setOff(torso + r.offset);
    // Long enough for the short ones too: the splash and the boot blast are over after 10 steps,
    // and the rest of the time shows the movement they caused.
    step(20);
    const Vec2 moved = redMean() - before;
    if (r.push == Vec2{}) {
        EXPECT_LT(moved.length(), 0.2f);
    } else {
        // Only movement along the expected direction counts, so a fighter knocked the wrong way
        // fails however far it went.
        EXPECT_GT(moved.x * r.push.x + moved.y * r.push.y, 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Raised, RaisedObjectTest, ::testing::ValuesIn(kRaised), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "boot blast"
    // becomes "boot_blast".
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

TEST_F(RaiseWeaponsTest, TntGoesOffWithABlastWhereItLayAtTheEndOfItsFuse) {
    start(27);
    GameObject& tnt = *assignment().PiocheBleu[0];
    step(60);
    WeaponPool::respawn(tnt, at("Perso 2/Corps d") + Vec2{-1.2f, -1}, 0);
    const std::size_t bangs = sound_->count("explosion");
    auto& fuse = *tnt.getComponent<DestroyInTime>();
    // One step short of the fuse, so that the resting place and the fighter's position are read
    // just before the blast.
    step(fuse.timeToDesactive - 1);
    ASSERT_TRUE(tnt.activeSelf());
    const Vec2 lay = tnt.transform().position().xy();
    const Vec2 before = at("Perso 2/Corps d");
    step();
    ASSERT_FALSE(tnt.activeSelf());
    EXPECT_EQ(sound_->count("explosion"), bangs + 1);
    GameObject* blast = nullptr;
    // The blast is a separate object named after the TNT. The search takes in inactive objects as
    // well, so whether it is switched on is checked on its own below.
    for (GameObject* o : scene().findAll(tnt.name() + " explosion", true)) blast = o;
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_LT((blast->transform().position().xy() - lay).length(), 0.3f);
    step(10);
    EXPECT_GT((at("Perso 2/Corps d") - before).length(), 0.3f) << "the blast throws the fighter";
}

}  // namespace
}  // namespace game
