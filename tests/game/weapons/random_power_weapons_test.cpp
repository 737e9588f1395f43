// The Scepter, the Infinity Gauntlet and the Iron Hand in the real fight scene: each power as the
// flick fires it, and what the lasting powers give back when they end.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/meteore_apparition.h"
#include "game/core/endgame.h"
#include "game/fighter/player_direction.h"
#include "game/weapons/baguette.h"
#include "game/weapons/infinity_gauntlet.h"
#include "game/weapons/iron_hand.h"
#include "game/weapons/teleport.h"
#include "game/weapons/time_stop_field.h"
#include "tests/scenario/duel_weapon_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

// The length is about 0.95, so the stick goes nearly to its edge: mostly forward for the first
// fighter and slightly up.
constexpr Vec2 kAhead{0.9f, 0.3f};

// The helpers look things up in the scene on each call and keep no pointers. That matters because
// tests start or load scenes in loops, and a reference taken in one pass must not be carried into
// the next.
class RandomPowerTest : public DuelWeaponTest {
protected:
    // The behaviour of the first fighter (or the second).
    template <class T>
    T& weapon(bool second = false) {
        // PlayerOneOrTwo is false on the first fighter's weapon and true on the second's, so it
        // can be compared directly with the flag.
        for (T* w : scene().findObjectsOfType<T>())
            if (w->PlayerOneOrTwo == second) return *w;
        // A function that returns a reference cannot use the fatal ASSERT macros, which return
        // nothing. The failure is recorded here and the test runs on with a fallback object.
        ADD_FAILURE() << "no " << T::kTypeName;
        return *scene().findObjectsOfType<T>(true).front();
    }
    PlayerDirection& steering(bool second) { return component<PlayerDirection>(second ? "Perso 2/bout2" : "Perso/bout"); }
    // The first fighter wins the round through a lethal zone's own ending.
    void endRound() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run afterwards.
        endgame* zone = scene().findObjectOfType<endgame>();
        ASSERT_NE(zone, nullptr);
        zone->F1Wins();
        ASSERT_TRUE(endgame::roundEnded(scene()));
    }
};

// ---------------------------------------------------------------- Infinity Gauntlet

// Each stone colour fires its own power; the next power is drawn and the stone turns white.
TEST_F(RandomPowerTest, GauntletFiresThePowerItsStoneShows) {
    // power is both the value put in StatePower and the index into kStoneColors. shows is only the
    // label in failure messages.
    struct Case {
        int power;
        const char* shows;
    };
    for (const Case c : {Case{0, "protection"}, Case{1, "black hole"}, Case{2, "meteors"}, Case{3, "slow time"},
                         Case{4, "scrambled controls"}, Case{5, "ray"}}) {
        SCOPED_TRACE(c.shows);
        start(23);
        InfinityGauntlet& g = weapon<InfinityGauntlet>();
        g.StatePower = c.power;
        // The power is set by hand rather than drawn, and the stone takes its colour during a
        // step, so one has to pass before the colour is read and the flick is made.
        step();
        EXPECT_EQ(g.ImageCrystale->color, InfinityGauntlet::kStoneColors[c.power]);
        // The log is emptied just before the flick, so a time-stop line found later can come only
        // from this use and not from an earlier case.
        engine::Log::clear();
        flickStick(kAhead);
        // Cooldown counts down as steps run. The margin of 5 leaves room for steps already counted
        // off when the flick returns.
        ASSERT_GT(g.Cooldown, InfinityGauntlet::kCooldown - 5) << "used";
        EXPECT_EQ(g.ImageCrystale->color, engine::Color::white());
        // By now StatePower holds the next draw, which may equal the power just used. Only its
        // range can be checked, and the cases below compare against c.power instead.
        EXPECT_GE(g.StatePower, 0);
        EXPECT_LE(g.StatePower, InfinityGauntlet::kLastPower);
        // Each comparison works both ways: the chosen power must be on and the other five must
        // have stayed off.
        EXPECT_EQ(g.Protection->activeSelf(), c.power == 0);
        EXPECT_EQ(g.TrouNoir->activeSelf(), c.power == 1);
        EXPECT_EQ(g.MeteorLOL->Enable, c.power == 2);
        EXPECT_EQ(g.Ralentissement->activeSelf(), c.power == 3);
        EXPECT_EQ(engine::Log::contains("ARRET TEMPS"), c.power == 3);
        EXPECT_EQ(g.ChangePlayer, c.power == 4);
        EXPECT_EQ(g.Rayon->activeSelf(), c.power == 5);
        if (c.power == 1) {
            // Pushed along the gauntlet's own y as it left.
            const Vec2 v = g.TrouNoir->getComponent<Rigidbody2D>()->velocity();
            // Both vectors have length 1, so a dot product above 0.9 means the directions differ
            // by less than about 26 degrees.
            EXPECT_GT(Vec2::dot(v.normalized(), Vec2{0, 1}.rotated(g.TrouNoir->transform().rotation())), 0.9f);
        }
        if (c.power == 5) {
            const Vec2 v = g.Rayon->getComponent<Rigidbody2D>()->velocity();
            // Power is not normalized here, so passing also needs its length to be above 0.9, not
            // just a matching direction.
            EXPECT_GT(Vec2::dot(v.normalized(), g.Power), 0.9f) << "along the aim";
        }
    }
}

// With a fixed seed the draws repeat, and in a long run every power comes up and none outside 0..5.
TEST_F(RandomPowerTest, GauntletDrawsEveryPowerFromZeroToFiveAndRepeatsWithTheSeed) {
    // Returns 41 values: the power held when the fight is released, then one more after each of 40
    // uses. The scene is loaded anew with the seed on every call, so two calls can be compared
    // value by value.
    auto draws = [&](std::uint64_t seed) {
        load(23, seed);
        untilReleased();
        InfinityGauntlet& g = weapon<InfinityGauntlet>();
        std::vector<int> seen{g.StatePower};
        for (int i = 0; i < 40; ++i) {
            // Powers that only shove or slow are harmless to draw again and again.
            g.StatePower = InfinityGauntlet::ProtectionPower;
            // Clearing the cooldown lets every flick fire. Otherwise later flicks would fall into
            // the wait and the same StatePower would be recorded again without a draw.
            g.Cooldown = 0;
            flickStick(kAhead);
            seen.push_back(g.StatePower);
        }
        return seen;
    };
    const std::vector<int> first = draws(77);
    EXPECT_EQ(first, draws(77));
    // Six counters share 41 draws. The seed is fixed, so a power that never comes up would fail on
    // every run and not just now and then.
    std::vector<int> count(6, 0);
    for (int p : first) {
        ASSERT_GE(p, 0);
        ASSERT_LE(p, 5);
        count[static_cast<std::size_t>(p)] += 1;
    }
    for (int p = 0; p < 6; ++p) EXPECT_GT(count[static_cast<std::size_t>(p)], 0) << "power " << p;
}

// The shower keeps the spawner on for 170 steps; meteors come only on its own ticks.
TEST_F(RandomPowerTest, MeteorShowerKeepsTheSpawnerOnUntilTheCooldownIsDownTo30) {
    start(23);
    InfinityGauntlet& g = weapon<InfinityGauntlet>();
    MeteoreApparition& spawner = *g.MeteorLOL;
    EXPECT_EQ(spawner.gameObject().parent(), nullptr) << "free of the moving gauntlet";
    EXPECT_FALSE(spawner.Enable);
    g.StatePower = InfinityGauntlet::Meteors;
    step();
    flickStick(kAhead);
    ASSERT_TRUE(spawner.Enable);
    // Stops one step short of the limit. With Cooldown at 200 and the limit at 30, 169 steps leave
    // it at 31 with the spawner still on, and the single step further down reaches 30 and switches
    // it off.
    step(g.Cooldown - InfinityGauntlet::kMeteorsUntil - 1);
    EXPECT_TRUE(spawner.Enable);
    bool fell = false;
    // Entries of the pool may be null, so each is tested before use. A meteor counts only if it is
    // still active at this moment.
    for (const auto& m : spawner.blocs) fell = fell || (m && m->activeSelf());
    EXPECT_TRUE(fell) << "at least one tick of " << spawner.fireTime << " s fell within the shower";
    step();
    EXPECT_EQ(g.Cooldown, InfinityGauntlet::kMeteorsUntil);
    EXPECT_FALSE(spawner.Enable);
}

// Scrambled controls: every other steering component, a computer's too, for exactly 100 steps;
// a round's end or a new scene ends them at once.
TEST_F(RandomPowerTest, ScrambledControlsReachEveryOtherFighterAndEndExactly100StepsAfterUse) {
    for (bool computer : {false, true}) {
        SCOPED_TRACE(computer ? "computer opponent" : "two players");
        load(23);
        // The mode is set after the load, which brings in a new scene, and before the fighters are
        // released. The check of other.AI below confirms that the steering took it over.
        Skirmish::GameManager::instance->OnePlayer = computer;
        untilReleased();
        InfinityGauntlet& g = weapon<InfinityGauntlet>();
        PlayerDirection& own = steering(false);
        PlayerDirection& other = steering(true);
        EXPECT_EQ(other.AI, computer);
        g.StatePower = InfinityGauntlet::Scramble;
        step();
        flickStick(kAhead);
        ASSERT_TRUE(g.ChangePlayer);
        // The deviation may lie on either side of zero on each axis, hence the absolute values.
        // The check that it is not zero on both axes matters too: with no deviation the
        // comparisons in the loop would prove nothing.
        EXPECT_LE(std::fabs(g.DirxLol), InfinityGauntlet::kDeviation);
        EXPECT_LE(std::fabs(g.DiryLol), InfinityGauntlet::kDeviation);
        EXPECT_NE(Vec2(g.DirxLol, g.DiryLol), Vec2{});
        // Counted from the cooldown as it stands, since the flick itself may have used up some
        // steps. If it reads 198 and the limit is 100, the loop takes 97 steps and the step after
        // it is the 98th, on which the power must end.
        const int steps = g.Cooldown - InfinityGauntlet::kScrambleUntil;
        for (int i = 0; i < steps - 1; ++i) {
            step();
            // The computer's own decisions write its deviation twice a second; the gauntlet wins.
            ASSERT_EQ(other.Devx, g.DirxLol) << "step " << i;
            ASSERT_EQ(other.Devy, g.DiryLol) << "step " << i;
        }
        // The caster's own steering must be untouched while the power is still running, so this is
        // read before the last step.
        EXPECT_EQ(own.Devx, 0);
        EXPECT_EQ(own.Devy, 0);
        step();
        EXPECT_EQ(g.Cooldown, InfinityGauntlet::kScrambleUntil);
        EXPECT_FALSE(g.ChangePlayer);
        // A computer opponent writes its own deviation, so zero can be expected only for a human
        // player once the gauntlet lets go.
        if (!computer) {
            EXPECT_EQ(other.Devx, 0);
            EXPECT_EQ(other.Devy, 0);
        }
    }
}

TEST_F(RandomPowerTest, ScrambledControlsAndTheShowerEndWithTheRoundAndWithTheScene) {
    for (bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "scene load" : "round end");
        start(23);
        InfinityGauntlet& g = weapon<InfinityGauntlet>();
        g.StatePower = InfinityGauntlet::Scramble;
        step();
        flickStick(kAhead);
        ASSERT_TRUE(g.ChangePlayer);
        // One flick fires only one power, so the shower is switched on by hand to have both
        // lasting effects running when the round ends.
        g.MeteorLOL->Enable = true;
        step(10);
        if (reload) {
            // The gauntlet belonged to the scene that this load replaces, so from here on this
            // branch asks only the new scene and no longer touches g.
            load(1);
            step();
            for (PlayerDirection* pd : scene().findObjectsOfType<PlayerDirection>()) {
                EXPECT_EQ(pd->Devx, 0);
                EXPECT_EQ(pd->Devy, 0);
            }
        } else {
            PlayerDirection& other = steering(true);
            endRound();
            step();
            EXPECT_FALSE(g.ChangePlayer);
            EXPECT_EQ(other.Devx, 0);
            EXPECT_EQ(other.Devy, 0);
            EXPECT_FALSE(g.MeteorLOL->Enable);
            // Twenty more steps would expose a gauntlet that clears the deviation once and then
            // goes on writing it.
            step(20);
            EXPECT_EQ(other.Devx, 0) << "nothing written after the round";
        }
        // After a round's end this is read 21 steps later, by which time the slowed beat of the
        // ending must be over.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    }
}

// The slow-time field holds the other fighter's parts inside it, and gives back each part's
// damping, gravity and the fighter's steering speed exactly: when a part leaves, when the field
// runs out, when the round ends and when the scene is loaded again.
class TimeStopTest : public RandomPowerTest {
protected:
    // One body of the opponent with its values from before the field. The pointer does not own the
    // body and is good only as long as the scene it came from.
    struct Saved {
        Rigidbody2D* body;
        float drag, angularDrag, gravity;
    };
    std::vector<Saved> saved_;
    float speed_ = 0;

    TimeStopField& stopOverOpponent() {
        start(23);
        InfinityGauntlet& g = weapon<InfinityGauntlet>();
        // This must come before the flick. Once the field holds a part, its damping and gravity
        // are no longer the ones to be given back.
        for (Rigidbody2D* b : object("Perso 2").getComponentsInChildren<Rigidbody2D>())
            saved_.push_back({b, b->drag(), b->angularDrag(), b->gravityScale()});
        speed_ = steering(true).speed;
        g.StatePower = InfinityGauntlet::SlowTime;
        step();
        flickStick(kAhead);
        TimeStopField& field = *g.Ralentissement->getComponent<TimeStopField>();
        EXPECT_TRUE(field.gameObject().activeSelf());
        // Over the other fighter's torso.
        field.transform().setPosition(engine::Vec3{at("Perso 2/Corps d"), 0});
        // Moving the field does not hold anything by itself; the parts inside are taken in the
        // step that follows.
        step();
        return field;
    }
    void expectHeld(const TimeStopField& field) {
        // More than five parts must be held, so the field has caught a good share of the body and
        // not just the torso it was placed on.
        EXPECT_GT(field.held, 5);
        const Rigidbody2D& torso = *object("Perso 2/Corps d").getComponent<Rigidbody2D>();
        EXPECT_FLOAT_EQ(torso.drag(), field.holdDrag);
        EXPECT_LT(steering(true).speed, speed_);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "nothing global slows";
    }
    // The round's end slows the game for its own beat, so the time scale is only checked otherwise.
    void expectRestored(bool timeScaleOne = true) {
        for (const Saved& s : saved_) {
            // Names the body in the message, since the same three checks run for every part.
            SCOPED_TRACE(s.body->gameObject().path());
            EXPECT_FLOAT_EQ(s.body->drag(), s.drag);
            EXPECT_FLOAT_EQ(s.body->angularDrag(), s.angularDrag);
            EXPECT_FLOAT_EQ(s.body->gravityScale(), s.gravity);
        }
        EXPECT_FLOAT_EQ(steering(true).speed, speed_);
        if (timeScaleOne) {
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        }
    }
};

TEST_F(TimeStopTest, HeldPartsGetEverythingBackWhenTheFieldRunsOut) {
    TimeStopField& field = stopOverOpponent();
    expectHeld(field);
    // The limit of 400 steps keeps a field that never ends from hanging the test; the check after
    // the loop then reports it.
    for (int i = 0; i < 400 && field.gameObject().activeSelf(); ++i) step();
    EXPECT_FALSE(field.gameObject().activeSelf());
    EXPECT_EQ(field.held, 0);
    expectRestored();
}

TEST_F(TimeStopTest, PartsThatLeaveTheFieldAreFreedAtOnce) {
    TimeStopField& field = stopOverOpponent();
    expectHeld(field);
    // Forty units up takes the field clear of the fighter while it is still active, so the release
    // comes from leaving it and not from its running out.
    field.transform().setPosition(engine::Vec3{at("Perso 2/Corps d") + Vec2{0, 40}, 0});
    step();
    EXPECT_TRUE(field.gameObject().activeSelf());
    EXPECT_EQ(field.held, 0);
    expectRestored();
}

TEST_F(TimeStopTest, TheRoundsEndFreesEverythingAtOnce) {
    TimeStopField& field = stopOverOpponent();
    expectHeld(field);
    endRound();
    step();
    EXPECT_FALSE(field.gameObject().activeSelf());
    expectRestored(false);
}

TEST_F(TimeStopTest, ASceneLoadLeavesNothingBehind) {
    TimeStopField& field = stopOverOpponent();
    expectHeld(field);
    load(23);
    untilReleased();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The saved pointers belong to the replaced scene, so expectRestored cannot be used here. The
    // new bodies are compared with a fixed limit instead.
    for (Rigidbody2D* b : object("Perso 2").getComponentsInChildren<Rigidbody2D>()) EXPECT_LT(b->drag(), 5);
}

// ---------------------------------------------------------------- Scepter

TEST_F(RandomPowerTest, ScepterCastsTheSpellItsTrailShowsOnEitherSide) {
    for (bool second : {false, true})
        for (int spell : {Baguette::Attack, Baguette::Shield, Baguette::Teleport}) {
            SCOPED_TRACE(std::string(second ? "second" : "first") + " fighter, spell " + std::to_string(spell));
            start(5);
            Baguette& w = weapon<Baguette>(second);
            w.StatePower = spell;
            step();
            EXPECT_EQ(w.TrailBaguette->startColor, Baguette::kSpellColors[spell]);
            flickStick(kAhead, second);
            EXPECT_GT(w.Cooldown, Baguette::kCooldown - 5);
            EXPECT_EQ(w.TrailBaguette->startColor, engine::Color::white());
            // Each spell has its own pool. The scene has just been started and this is its first
            // cast, so the object in use is the first of the pool.
            const auto& pool = spell == Baguette::Attack ? w.arrow : spell == Baguette::Shield ? w.caisse : w.Teleportation;
            GameObject& cast = *pool.front();
            ASSERT_TRUE(cast.activeSelf());
            // Spells leave along the staff, away from the grip.
            const Vec2 out = (w.transform().position().xy() - component<Rigidbody2D>(second ? "Perso 2/bout2" : "Perso/bout").position()).normalized();
            const Vec2 v = cast.getComponent<Rigidbody2D>()->velocity();
            // The limit is loose: 0.3 allows up to about 72 degrees between the shot and the
            // staff, enough to tell outward from back towards the grip.
            EXPECT_GT(Vec2::dot(v.normalized(), out), 0.3f) << v.x << ", " << v.y;
            if (spell == Baguette::Shield) {
                // The remainder brings the difference into -180 to 180, so a full turn does not
                // matter. A shield at 350 and a staff at 30 differ by 320, which becomes -40 and
                // fits -45 within 15 when facing is -1.
                EXPECT_NEAR(std::remainder(cast.transform().rotation() - w.transform().rotation(), 360.0f), w.facing * 45, 15);
            }
        }
}

// The teleport shot carries the caster whole to where it has flown after 34 steps; the colliders
// are off only between the 33rd and the 35th step and always come back.
TEST_F(RandomPowerTest, TeleportShotCarriesTheCasterAfter34StepsAndGivesItsCollidersBack) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "shot switched off early" : "full flight");
        start(5);
        Baguette& w = weapon<Baguette>();
        w.StatePower = Baguette::Teleport;
        step();
        flickStick(kAhead);
        GameObject& shotObject = *w.Teleportation.front();
        teleport& shot = *shotObject.getComponent<teleport>();
        ASSERT_TRUE(shotObject.activeSelf());
        // Counts the colliders that are enabled across the caster's whole body; each bool adds 0
        // or 1.
        auto collidersOn = [&] {
            int on = 0;
            for (engine::Collider2D* c : object("Perso").getComponentsInChildren<engine::Collider2D>()) on += c->enabled();
            return on;
        };
        const int before = collidersOn();
        while (shot.time < teleport::kCollidersOffAfter + 1) step();
        EXPECT_LT(collidersOn(), before / 2) << "the caster's colliders go off";
        if (early) {
            // No step runs between switching the shot off and counting, so the colliders must come
            // back through the switching off itself.
            shotObject.setActive(false);
            EXPECT_EQ(collidersOn(), before);
            continue;
        }
        const float torsoToHand = Vec2::distance(at("Perso/Corps"), at("Perso/bout"));
        // The torso comes to rest a tenth of the way past where the shot is at the 34th step.
        const Vec2 shotAt = shotObject.transform().position().xy();
        // Has to be worked out before the step that moves the caster. With the torso at 0 and the
        // shot at 10 along a line, the target is 10 + 10 / 10 = 11.
        const Vec2 target = shotAt + (shotAt - at("Perso/Corps")) / 10;
        step();
        ASSERT_EQ(shot.time, teleport::kMoveAt);
        EXPECT_LT(Vec2::distance(at("Perso/Corps"), target), 0.3f);
        // The torso alone could reach the target with the limbs left behind. An almost unchanged
        // distance to the hand shows that the parts moved together.
        EXPECT_NEAR(Vec2::distance(at("Perso/Corps"), at("Perso/bout")), torsoToHand, 0.6f) << "carried whole";
        step();
        EXPECT_FALSE(shotObject.activeSelf());
        EXPECT_EQ(collidersOn(), before);
    }
}

// ---------------------------------------------------------------- Iron Hand

// Flight pushes opposite to the vertical part of the flick, for 80 steps; a sideways flick gives
// no flight force.
TEST_F(RandomPowerTest, IronHandFlightPushesAgainstTheVerticalPartOfTheFlick) {
    // The bounds apply to the highest point reached above the start. A value of 100 or -100 leaves
    // that side open; the rise cannot be negative anyway, because the peak starts from the initial
    // height.
    struct Case {
        Vec2 flick;
        const char* name;
        float minRise, maxRise;
    };
    for (const Case c : {Case{{0.15f, -0.98f}, "down flick flies up", 1.5f, 100},
                         Case{{1, 0}, "sideways flick no force", -100, 0.6f},
                         Case{{0.15f, 0.98f}, "up flick pushed down", -100, 0.3f}}) {
        SCOPED_TRACE(c.name);
        start(29);
        IronHand& h = weapon<IronHand>();
        h.StatePower = IronHand::Fly;
        step();
        const float y0 = at("Perso/Corps").y;
        flickStick(c.flick);
        ASSERT_TRUE(h.Flight);
        EXPECT_TRUE(h.Propulsion->activeSelf());
        float top = y0;
        const int flying = h.Cooldown - IronHand::kFlightUntil;
        for (int i = 0; i < flying; ++i) {
            step();
            // Keeps the peak, so a fighter who rises and sinks again before the flight ends is
            // still credited with the height.
            top = std::max(top, at("Perso/Corps").y);
        }
        EXPECT_FALSE(h.Flight);
        EXPECT_FALSE(h.Propulsion->activeSelf());
        EXPECT_GE(top - y0, c.minRise);
        EXPECT_LE(top - y0, c.maxRise);
    }
}

TEST_F(RandomPowerTest, IronHandFlamePuffsEvery15StepsWithTheFistHeldStillAtFirst) {
    start(29);
    IronHand& h = weapon<IronHand>();
    Rigidbody2D& fist = *h.getComponent<Rigidbody2D>();
    h.StatePower = IronHand::Flame;
    step();
    flickStick(kAhead);
    ASSERT_TRUE(h.flametrow);
    EXPECT_TRUE(h.Flamme->activeSelf());
    EXPECT_TRUE(fist.freezeRotation());
    int puffs = 0;
    while (h.Cooldown > IronHand::kFlameUntil) {
        step();
        // Puffs come when the cooldown is a multiple of kPuffEvery. The second condition leaves
        // out the loop's last step, where the flame ends and takes its puff with it.
        if (h.Cooldown % IronHand::kPuffEvery == 0 && h.Cooldown > IronHand::kFlameUntil) {
            EXPECT_TRUE(h.FlammeEffect->activeSelf()) << "puff at " << h.Cooldown;
            // Puffs leave from the fist, forward.
            const Vec2 v = h.FlammeEffect->getComponent<Rigidbody2D>()->velocity();
            EXPECT_GT(v.length(), 5);
            puffs += 1;
        }
        // The fist is free to turn from the step on which the cooldown equals kRotationFreeAt, so
        // the limit belongs to the free side.
        if (h.Cooldown <= IronHand::kRotationFreeAt) {
            EXPECT_FALSE(fist.freezeRotation());
        } else {
            EXPECT_TRUE(fist.freezeRotation());
        }
    }
    EXPECT_EQ(puffs, 7) << "135, 120, ... 45; the one at 30 goes off with the flame";
    EXPECT_FALSE(h.flametrow);
    EXPECT_FALSE(h.FlammeEffect->activeSelf());
}

TEST_F(RandomPowerTest, IronHandLaserLeavesAlongTheAimAndEachUseDrawsAgain) {
    start(29);
    IronHand& h = weapon<IronHand>(true);
    h.StatePower = IronHand::LaserShot;
    step();
    EXPECT_EQ(h.Indic->color, IronHand::kPowerColors[IronHand::LaserShot]);
    // The second fighter is used here, so the flick is mirrored to the left and sent to the second
    // stick.
    flickStick({-0.9f, 0.3f}, true);
    ASSERT_TRUE(h.Laser->activeSelf());
    const Vec2 v = h.Laser->getComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(Vec2::dot(v.normalized(), h.Power), 0.9f);
    EXPECT_EQ(h.Indic->color, IronHand::kUsed);
    EXPECT_EQ(h.Cooldown > IronHand::kCooldown - 5, true);
}

}  // namespace
}  // namespace game
