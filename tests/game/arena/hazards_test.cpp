// The arena hazards and scenery movers, each built by the real arena builder from a small arena
// document on the practice floor of the fighter tests, and driven by real contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/arena/arena_builder.h"
#include "game/arena/banana.h"
#include "game/arena/bg_automove.h"
#include "game/arena/block_des.h"
#include "game/arena/blockrepul.h"
#include "game/arena/chutebloc.h"
#include "game/arena/copie_sprite.h"
#include "game/arena/createrrain.h"
#include "game/arena/electricity.h"
#include "game/arena/explosion_blast.h"
#include "game/arena/meteor_script.h"
#include "game/arena/meteore.h"
#include "game/arena/meteore_apparition.h"
#include "game/arena/movible_object.h"
#include "game/arena/parralax.h"
#include "game/arena/propulseur_position.h"
#include "game/arena/time_bomb.h"
#include "game/arena/tnt_script.h"
#include "game/arena/trap.h"
#include "game/arena/wave_modulation.h"
#include "game/core/endgame.h"
#include "game/core/game_begin.h"
#include "game/survival/survivor_map_generation.h"
#include "game/fighter/equilibre.h"
#include "game/fighter/pied.h"
#include "scenario/fighter_arena.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using nlohmann::json;

// Builds arena hazards from small JSON documents, lets bodies touch them, and checks the public
// state of the resulting components step by step. In the fixture, arena() wraps slots in a
// document and hands it to the builder, fresh() empties the scene between the cases of a table,
// and hazard<T>() fetches the built component by its object's name, which is the hazard type
// written in the slot. One simulation step is 0.02 s, so 50 steps make a second, and the step
// counts below follow from that. Several tests first loop up to an event under a step cap, then
// count exactly from there. The tests at the end leave the fixture to check rejected documents and
// the shipped arenas.
class Hazards : public ::testing::Test {
protected:
    Hazards() { engine::Log::clear(); }
    ~Hazards() override {
        // This flag is static and outlives the scene, so a test that set it would otherwise start
        // the meteors of the next one.
        MeteorScript::playing = false;
        a.eng.scene().clearAll();
        engine::Log::clear();
    }

    // Builds an arena holding only these slots (the practice floor's top is at y 0).
    GameObject& arena(const json& slots) {
        // Only the elements differ between tests. The document is kept in a member, so it stays
        // alive after the call, and the next arena() replaces it.
        doc_ = {{"template", "Map1"},
                {"name", "Test"},
                {"backdrop", {{"start", {0, 0, 0}}, {"end", {1, 1, 1}}}},
                {"elements", slots}};
        return ArenaBuilder::build(a.eng.scene(), doc_, "arenas/map1.json");
    }
    // An empty scene with the practice floor again, for the next case of a table.
    void fresh() {
        // This also removes the floor that the fixture came with, which is why the floor is
        // rebuilt below. References taken before the call no longer point at live objects.
        a.eng.scene().clearAll();
        engine::Scene::BuildScope scope(a.eng.scene());
        // The block is 2 high and centred 1 below kFloorTop, so its upper face lies exactly at
        // kFloorTop.
        a.block("Floor", {0, testing::FighterArena::kFloorTop - 1}, {2 * testing::FighterArena::kHalfWidth + 2, 2}, "sol");
    }
    // Takes the extra members by value and adds the three that a slot needs, so a caller passes
    // only what is special to its hazard. A type, hazard or at among the extras is overwritten.
    static json slot(const char* hazard, Vec2 at, json params = json::object()) {
        params["type"] = "slot";
        params["hazard"] = hazard;
        params["at"] = {at.x, at.y};
        return params;
    }
    GameObject& named(const char* name) {
        // The search includes inactive objects, since mines, bombs and blocks are still examined
        // after they have switched themselves off. With several objects of one name the first is
        // taken.
        auto all = a.eng.scene().findAll(name, true);
        EXPECT_FALSE(all.empty()) << name;
        return *all.front();
    }
    template <class T>
    T& hazard(const char* name) {
        // The component must be on the named object itself; the pointer is dereferenced without a
        // check.
        return *named(name).getComponent<T>();
    }
    // A loose box on its own, or under `root`.
    GameObject& box(const char* name, Vec2 at, Vec2 size, int layer, const char* tag = "Untagged", GameObject* root = nullptr) {
        engine::Scene::BuildScope scope(a.eng.scene());
        GameObject& o = a.eng.scene().createObject(name, root);
        o.transform().setPosition(engine::Vec3{at, 0});
        // Layer and tag are what the hazards tell touching bodies apart by, so the tests choose
        // them freely: 8 and 11 for parts of the first and second fighter, 9 for the first
        // fighter's weapon, 0 for loose things.
        o.setLayer(layer);
        o.setTag(tag);
        o.addComponent<Rigidbody2D>();
        o.addComponent<engine::BoxCollider2D>().setSize(size);
        return o;
    }
    static Rigidbody2D& body(GameObject& o) { return *o.getComponent<Rigidbody2D>(); }

    testing::FighterArena a;
    json doc_;
};

// Arming and exploding are separate moments: a contact sets Etat and the grenade colour, and the
// third step after that swaps the mine for its blast.
TEST_F(Hazards, MineGoesOffThreeStepsAfterAFighterOrAnyWeaponTouchesIt) {
    struct Case {
        const char* what;
        int layer;
        const char* tag;
        bool goesOff;
    };
    const Case cases[] = {
        {"the first fighter's part", 8, "membre", true},
        {"the second fighter's part", 11, "membre", true},
        {"its own fighter's weapon", 9, "arme", true},
        {"a loose crate", 0, "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an unused mine and a crate at rest, because the blast of the case before
        // has pushed things about.
        fresh();
        GameObject& root = arena(json::array({slot("Trap", {0, 0})}));
        (void)root;
        Trap& mine = hazard<Trap>("Trap");
        // Stands 3 to the right, clear of the falling toucher, and serves as the probe for the
        // blast: a push away from x 0 shows as a positive x velocity.
        GameObject& crate = box("Crate", {3, 0.5f}, {1, 1}, 0);
        // Starts above the mine and falls on it, so the contact comes from the physics and not
        // from a direct call.
        box("Toucher", {0, 1.6f}, {0.4f, 0.4f}, c.layer, c.tag);
        // The cap of 60 steps is 1.2 s. For the crate case the whole cap runs out, which is the
        // proof that its contact does nothing.
        int step = 0;
        while (!mine.Etat && step < 60) a.steps(1), ++step;
        if (!c.goesOff) {
            EXPECT_FALSE(mine.Etat);
            EXPECT_TRUE(mine.gameObject().activeSelf());
            EXPECT_FALSE(mine.Explose->activeSelf());
            // Nothing went off, so the timing and blast checks below do not apply to this case.
            continue;
        }
        ASSERT_TRUE(mine.Etat);
        EXPECT_EQ(mine.piege->getComponent<engine::SpriteRenderer>()->color, mine.ColorGrenade);
        a.steps(2);
        EXPECT_TRUE(mine.gameObject().activeSelf()) << "still there two steps after arming";
        a.steps(1);
        EXPECT_FALSE(mine.gameObject().activeSelf());
        // The blast has to stay active after the mine is off, so it is examined on its own.
        GameObject& blast = *mine.Explose;
        EXPECT_TRUE(blast.activeSelf());
        EXPECT_NEAR(blast.transform().position().x, 0, 1e-4f);
        a.steps(8);
        EXPECT_GT(body(crate).velocity().x, 2) << "the blast pushes loose bodies away";
        // Switched on again (a pooled mine), it is unarmed and white.
        mine.gameObject().setActive(true);
        EXPECT_FALSE(mine.Etat);
        EXPECT_EQ(mine.timeDisapear, 0);
        EXPECT_EQ(mine.piege->getComponent<engine::SpriteRenderer>()->color, engine::Color::white());
    }
}

// The first part samples the random countdown over many seeds; the second follows one bomb through
// to zero, once with the round running and once with it over.
TEST_F(Hazards, TimeBombCountsDownFromItsDrawAndExplodesOnlyWhileTheRoundLasts) {
    std::set<int> draws;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        fresh();
        // Seeding comes before the build so that the draw is covered wherever it happens, and the
        // same 40 draws come up in each run.
        engine::Random::setSeed(seed);
        arena(json::array({slot("TimeBomb", {0, 0.6f})}));
        // One step is enough for the draw and still short of the first tick at 0.1 s, so the value
        // read is the undiminished one.
        a.steps(1);
        draws.insert(hazard<TimeBomb>("TimeBomb").timeToActivate);
    }
    EXPECT_EQ(*draws.begin(), 25);
    EXPECT_EQ(*draws.rbegin(), 29);
    // With a least value of 25 and a greatest of 29, five distinct values mean that 25, 26, 27, 28
    // and 29 all came up.
    EXPECT_EQ(draws.size(), 5u);

    for (bool roundOver : {false, true}) {
        SCOPED_TRACE(roundOver ? "after the round" : "during the round");
        fresh();
        arena(json::array({slot("TimeBomb", {0, 0.6f})}));
        // The enabled sprite of an object with this name is what marks the round as over. In the
        // other case the banner exists too, but disabled, so its mere presence must not stop the
        // blast.
        GameObject& banner = a.eng.scene().createObject("EndMessage");
        banner.addComponent<engine::SpriteRenderer>(engine::Sprite::rectangle({1, 1})).setEnabled(roundOver);
        a.steps(1);
        TimeBomb& bomb = hazard<TimeBomb>("TimeBomb");
        auto& label = *bomb.TimeBombe->getComponent<engine::TextMesh>();
        const int drawn = bomb.timeToActivate;
        a.steps(5);  // the first tick, 0.1 s in
        EXPECT_EQ(bomb.timeToActivate, drawn - 1);
        EXPECT_EQ(label.text, std::to_string(drawn - 1));
        // Skips the long wait. Ticks fall at 0.1 s, 1.1 s and 2.1 s; 6 steps have run, so 50 more
        // reach 1.12 s and take 1 to 0.
        bomb.timeToActivate = 1;
        a.steps(50);
        EXPECT_EQ(label.text, "0");
        EXPECT_FALSE(bomb.Explosion->activeSelf());
        // Reaching 0 does not explode by itself; the following tick, at 2.1 s, does. By now 106
        // steps, or 2.12 s, have passed.
        a.steps(50);
        EXPECT_EQ(bomb.Explosion->activeSelf(), !roundOver);
        // The bomb freezes, blanks its label and hides in both cases; only the blast depends on
        // the round.
        EXPECT_EQ(bomb.rb->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
        EXPECT_EQ(label.text, "");
        EXPECT_FALSE(bomb.getComponent<engine::SpriteRenderer>()->enabled());
        // The spark reads the bomb's renderer, so its own state is checked a step after the bomb
        // went dark.
        a.steps(1);
        EXPECT_FALSE(named("Meche").getComponent<engine::SpriteRenderer>()->enabled()) << "the spark copies the bomb";
        // Its timer keeps going: every second repeats the last step; the blast is not set off again.
        const int blastTime = bomb.Explosion->getComponent<ExplosionBlast>()->time;
        a.steps(100);
        EXPECT_TRUE(bomb.isInvoking());
        if (!roundOver) {
            EXPECT_GT(bomb.Explosion->getComponent<ExplosionBlast>()->time, blastTime);
        }
    }
}

// Each contact takes 0.06 off an Hp of 1: sixteen leave 0.04, and the seventeenth goes below zero
// and switches the block off.
TEST_F(Hazards, DestructibleBlockBreaksOnTheSeventeenthWeaponContact) {
    for (bool sounds : {true, false}) {
        SCOPED_TRACE(sounds ? "with hit sounds" : "silent");
        fresh();
        // The object with the audio source is there in both runs, so a null source in the silent
        // run comes from the slot's Block setting and not from a missing object.
        a.eng.scene().createObject("SoundEffect").addComponent<engine::AudioSource>();
        arena(json::array({slot("BlockDes", {0, 1.1f}, {{"Block", sounds}})}));
        GameObject& blade = box("Lame", {0, 8}, {0.3f, 0.3f}, 9, "arme");
        // Without gravity the blade stays parked at y 8 between strikes and comes down at a steady
        // 6 units a second.
        body(blade).setGravityScale(0);
        a.steps(1);
        BlockDes& block = hazard<BlockDes>("BlockDes");
        EXPECT_EQ(block.source == nullptr, !sounds) << "a silent block takes no source";
        // Makes exactly one new contact: the blade is thrown down until Hp changes or the block
        // goes off, then taken away for two steps so that the contact ends. Left in place, it
        // would not give the next strike a fresh contact.
        auto strike = [&] {
            const float before = block.Hp;
            body(blade).setPosition({0, 2.8f});
            body(blade).setVelocity({0, -6});
            for (int i = 0; i < 30 && block.Hp == before && block.gameObject().activeSelf(); ++i) a.steps(1);
            body(blade).setPosition({0, 8});
            body(blade).setVelocity({0, 0});
            a.steps(2);
        };
        for (int hit = 1; hit <= 16; ++hit) strike();
        EXPECT_NEAR(block.Hp, 0.04f, 1e-4f);
        EXPECT_TRUE(block.gameObject().activeSelf());
        // The tint is a grey whose three channels equal Hp, so the block is nearly black at 0.04.
        EXPECT_EQ(block.AppBlock->color, (engine::Color{block.Hp, block.Hp, block.Hp, 1}));
        strike();
        EXPECT_FALSE(block.gameObject().activeSelf());
        // Switching the block on again restores full Hp and the white tint, as a reused block
        // needs.
        block.gameObject().setActive(true);
        EXPECT_FLOAT_EQ(block.Hp, 1);
        EXPECT_EQ(block.AppBlock->color, engine::Color::white());
    }
}

// The peel holds one victim at a time: Etat and Parentstick stay with the first fighter until the
// spin is over, and the torsos get their damping and balance back at the end.
TEST_F(Hazards, BananaSpinsTheFirstFighterAndIgnoresTheSecondWhileItDoes) {
    arena(json::array({slot("banana", {0, 0}, {{"size", {3, 0.22}}})}));
    GameObject& blue = a.fighter(false, {0, 0.25f});
    banana& peel = hazard<banana>("banana");
    for (int i = 0; i < 40 && !peel.Etat; ++i) a.steps(1);
    ASSERT_TRUE(peel.Etat);
    EXPECT_EQ(peel.Parentstick.get(), &blue);
    // The side of the spin may be either one, so only its size is compared.
    EXPECT_EQ(std::fabs(peel.rotationSide), banana::kSpin);
    ASSERT_TRUE(peel.Corps1 && peel.Corps2);
    EXPECT_EQ(peel.Corps1->gameObject().name(), "Corps");
    EXPECT_EQ(peel.Corps2->gameObject().name(), "Corps 2");
    for (Rigidbody2D* torso : {peel.Corps1.get(), peel.Corps2.get()}) {
        EXPECT_EQ(torso->drag(), banana::kCaughtDamping);
        EXPECT_FALSE(torso->getComponent<Equilibre>()->enabled());
    }
    // Kept as plain pointers because the peel empties Corps1 when it goes, while the torsos must
    // still be checked after that.
    Rigidbody2D* torso = peel.Corps1.get();
    Rigidbody2D* torso2 = peel.Corps2.get();
    EXPECT_EQ(peel.timeDisapear, banana::kSpinSteps);

    // A part of the second fighter lands on the peel while it spins the first.
    GameObject& red = a.eng.scene().createObject("Perso 2");
    // At x 1.3 it lies within the peel's half width of 1.5, and layer 11 with its own root makes
    // it a part of the second fighter. Its drag staying 0 shows that it was not caught.
    GameObject& part = box("Corps d", {1.3f, 0.8f}, {0.3f, 0.3f}, 11, "pointfaible", &red);
    a.steps(10);
    EXPECT_EQ(peel.Parentstick.get(), &blue);
    EXPECT_EQ(body(part).drag(), 0);
    EXPECT_GT(std::fabs(torso->angularVelocity()), 100) << "spun round";

    // Ten steps have been spent since the catch, so this brings the total to kSpinSteps - 2, which
    // is 38, with the peel still there. The next single step is the 39th.
    a.steps(banana::kSpinSteps - 1 - 10 - 1);
    EXPECT_TRUE(peel.gameObject().activeSelf());
    a.steps(1);
    EXPECT_FALSE(peel.gameObject().activeSelf()) << "gone after 39 steps";
    for (Rigidbody2D* t : {torso, torso2}) {
        EXPECT_EQ(t->drag(), 0);
        EXPECT_TRUE(t->getComponent<Equilibre>()->enabled());
    }
    EXPECT_FALSE(peel.Corps1);
    EXPECT_FALSE(peel.Etat);
}

// The field switches off the fighter's colliders, so nothing holds it on the floor any more; the
// round then ends through the ordinary rule and not by the field itself.
TEST_F(Hazards, ElectricFieldDropsAFighterThroughTheFloorAndItsSinkingEndsTheRound) {
    arena(json::array({slot("electricity", {0, 1.5f}, {{"size", {2, 3}}})}));
    GameObject& blue = a.fighter(false, {0, 0});
    a.steps(2);
    const auto colliders = blue.getComponentsInChildren<engine::Collider2D>();
    ASSERT_FALSE(colliders.empty());
    for (engine::Collider2D* c : colliders) EXPECT_FALSE(c->enabled()) << c->gameObject().name();
    int lines = 0;
    // Each comparison adds 0 or 1. One line per collider also shows that none was handled twice in
    // these two steps.
    for (const std::string& l : engine::Log::lines()) lines += l == "transparent";
    EXPECT_EQ(lines, static_cast<int>(colliders.size()));
    for (Rigidbody2D* b : blue.getComponentsInChildren<Rigidbody2D>()) EXPECT_TRUE(b->freezeRotation());
    for (Pied* foot : blue.getComponentsInChildren<Pied>()) EXPECT_FALSE(foot->haut);
    EXPECT_EQ(hazard<electricity>("electricity").ParentStick.get(), &blue);

    // Without this the loop below could pass at once on a round that was already over.
    ASSERT_FALSE(endgame::roundEnded(a.eng.scene()));
    // The cap is 60 s of simulated time, so a fighter that never sinks fails the test instead of
    // hanging it.
    int steps = 0;
    while (!endgame::roundEnded(a.eng.scene()) && steps < 3000) a.steps(1), ++steps;
    EXPECT_TRUE(endgame::roundEnded(a.eng.scene())) << "the fighter sank through the floor";
    EXPECT_LT(a.pos("Corps").y, 0) << "below the floor's top";
}

// State 3 is the pause, 1 the first leg and 2 the second. Leg lengths are counted in steps, and
// Moove1 and Moove2 are velocities.
TEST_F(Hazards, MovingPlatformSpendsItsLegStepsAndCarriesWhatStandsOnIt) {
    struct Case {
        int time1Max;
        int stepsInLeg1;
    };
    // A length of 0 still spends one step in the leg, the same as a length of 1 would; 3 spends
    // three.
    for (const Case c : {Case{0, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.time1Max);
        fresh();
        arena(json::array({slot("MovibleObject", {0, 3},
                                {{"Moove1", {5, 0}}, {"Moove2", {0, 0}}, {"time1Max", c.time1Max}, {"time2Max", 10},
                                 {"timePauseMax", 2}})}));
        MovibleObject& platform = hazard<MovibleObject>("MovibleObject");
        EXPECT_EQ(platform.state, 3) << "it starts with a pause";
        // timePauseMax is 2, so two steps use up the pause, and the platform has not moved yet.
        a.steps(2);
        EXPECT_EQ(platform.state, 1);
        EXPECT_NEAR(platform.transform().position().x, 0, 1e-5f);
        int inLeg1 = 0;
        while (platform.state == 1 && inLeg1 < 20) a.steps(1), ++inLeg1;
        EXPECT_EQ(inLeg1, c.stepsInLeg1);
        EXPECT_EQ(platform.state, 2);
        // The last move of the leg shows in the position one step later. Moove2 is zero, so this
        // extra step adds nothing of its own. For three steps the result is 5 * 0.02 * 3 = 0.3.
        a.steps(1);
        EXPECT_NEAR(platform.transform().position().x, 5 * 0.02f * static_cast<float>(c.stepsInLeg1), 1e-3f);
        // Switched off and on, it starts over with its pause.
        platform.gameObject().setActive(false);
        platform.gameObject().setActive(true);
        EXPECT_EQ(platform.state, 3);
        EXPECT_EQ(platform.timePauseActual, 2);
    }

    fresh();
    arena(json::array({slot("MovibleObject", {0, 3},
                            {{"Moove1", {3, 0}}, {"Moove2", {-3, 0}}, {"time1Max", 100}, {"time2Max", 100},
                             {"timePauseMax", 1}, {"size", {6, 0.6}}})}));
    // The platform's top is at 3 + 0.3 and the box reaches 0.5 below its centre, so it starts
    // resting at 3.3 with no fall to disturb the ride.
    GameObject& rider = box("Caisse", {0, 3.8f}, {1, 1}, 0);
    // After a pause of one step, about 59 steps at 3 * 0.02 give some 3.5 units, well inside the
    // 100 steps of the first leg.
    a.steps(60);
    const float platformX = hazard<MovibleObject>("MovibleObject").transform().position().x;
    EXPECT_GT(platformX, 2.5f);
    // Carried along (it slips a little as the platform sets off).
    EXPECT_GT(rider.transform().position().x, platformX * 0.7f);
    EXPECT_NEAR(body(rider).velocity().x, 3, 0.3f);
}

TEST_F(Hazards, BlockSpawnerWaitsItsFirstDelayDropsInItsBoundsAndReusesItsPool) {
    arena(json::array({slot("Createrrain", {0, 12},
                            {{"MinPosition", -5}, {"MaxPosition", 5}, {"hauteurObjectmin", 8}, {"hauteurObjectmax", 10},
                             {"fireTime", 1}, {"TimeDepartBloc", 2}, {"pooledAmount", 2}})}));
    a.steps(1);
    Createrrain& spawner = hazard<Createrrain>("Createrrain");
    ASSERT_EQ(spawner.blocs.size(), 2u);
    // Counted after the pool has been filled, so an equal count at the end means that drops only
    // switch existing clones on.
    const std::size_t objects = a.eng.scene().objectCount();
    auto active = [&] {
        int n = 0;
        for (auto& b : spawner.blocs) n += b->activeSelf();
        return n;
    };
    // Compares a clone with the position drawn last, so it must be called before the next drop
    // overwrites xpos and ypos. The looser bound on y leaves room for the short fall since the
    // drop.
    auto checkDrop = [&](GameObject& clone) {
        EXPECT_GE(spawner.xpos, -5);
        EXPECT_LE(spawner.xpos, 5);
        EXPECT_GE(spawner.ypos, 8);
        EXPECT_LE(spawner.ypos, 10);
        EXPECT_NEAR(clone.transform().position().x, spawner.xpos, 0.05f);
        EXPECT_NEAR(clone.transform().position().y, spawner.ypos, 0.1f);
        EXPECT_EQ(spawner.blocPoolPosition, (Vec2{spawner.xpos, spawner.ypos}));
    };
    // TimeDepartBloc is 2 s, or 100 steps. This stops at step 96, and the six steps after it carry
    // past the first drop.
    a.steps(95);
    EXPECT_EQ(active(), 0) << "nothing before the first delay";
    a.steps(6);
    ASSERT_EQ(active(), 1);
    checkDrop(*spawner.blocs[0]);
    a.steps(50);
    ASSERT_EQ(active(), 2);
    checkDrop(*spawner.blocs[1]);
    // One more fire interval passes with no clone left in the pool.
    a.steps(50);
    EXPECT_EQ(active(), 2) << "the whole pool is out";
    // Switching a clone off is all it takes to return it to the pool; the next tick within a
    // second picks it up.
    spawner.blocs[0]->setActive(false);
    for (int i = 0; i < 50 && active() < 2; ++i) a.steps(1);
    EXPECT_TRUE(spawner.blocs[0]->activeSelf()) << "the first clone back in the pool is reused";
    checkDrop(*spawner.blocs[0]);
    EXPECT_EQ(a.eng.scene().objectCount(), objects) << "dropping creates nothing";
}

// The timer runs from the start whether or not Enable is set, and the flag is looked at only when
// a tick comes. Enabling it therefore waits for the next whole second.
TEST_F(Hazards, MeteorSpawnerTicksWhileOffAndSpawnsAtTheNextTickOnceEnabled) {
    arena(json::array({slot("MeteoreApparition", {4, 0},
                            {{"MinPosition", -3}, {"MaxPosition", 3}, {"fireTime", 1}, {"pooledAmount", 2}, {"Enable", false}})}));
    a.steps(1);
    MeteoreApparition& spawner = hazard<MeteoreApparition>("MeteoreApparition");
    ASSERT_EQ(spawner.blocs.size(), 2u);
    a.steps(170);
    for (auto& m : spawner.blocs) EXPECT_FALSE(m->activeSelf());
    EXPECT_TRUE(spawner.isInvoking());
    spawner.Enable = true;  // 3.4 s in: the next tick is at 4 s
    a.steps(1);
    for (auto& m : spawner.blocs) EXPECT_FALSE(m->activeSelf()) << "not at once";
    int steps = 0;
    while (!spawner.blocs[0]->activeSelf() && steps < 60) a.steps(1), ++steps;
    ASSERT_TRUE(spawner.blocs[0]->activeSelf());
    // The tick at 4 s is step 200 and 172 have run, so about 28 remain; a lower bound of 25 rules
    // out a spawn that starts from the moment of enabling.
    EXPECT_GE(steps, 25);
    EXPECT_GE(spawner.xpos, -3);
    EXPECT_LE(spawner.xpos, 3);
    // Here xpos is an offset from the spawner, which stands at x 4, unlike the block spawner
    // above, whose bounds are world positions.
    EXPECT_NEAR(spawner.blocs[0]->transform().position().x, 4 + spawner.xpos, 0.05f);
    EXPECT_NEAR(spawner.blocs[0]->transform().position().y, MeteoreApparition::kDropHeight, 0.2f);
    EXPECT_TRUE(spawner.blocs[0]->compareTag("arme"));
    EXPECT_NE(spawner.blocs[0]->getComponent<meteore>(), nullptr);
}

TEST_F(Hazards, MeteorShowerDropsWhileARunPlaysAndWaitsForAFreeMeteor) {
    arena(json::array({slot("MeteorScript", {0, 0},
                            {{"pointSpawn", {{-6, 20}, {6, 20}}}, {"number", 2}, {"secondsDrop", 0.5}})}));
    a.steps(1);
    MeteorScript& shower = hazard<MeteorScript>("MeteorScript");
    EXPECT_EQ(MeteorScript::Instance.get(), &shower);
    ASSERT_EQ(shower.metes.size(), 2u);
    auto out = [&] {
        int n = 0;
        for (auto& m : shower.metes) n += m->activeSelf();
        return n;
    };
    // Two seconds would hold four drop intervals of 0.5 s, so the silence comes from the playing
    // flag.
    a.steps(100);
    EXPECT_EQ(out(), 0) << "no run, no meteors";
    MeteorScript::playing = true;
    // An interval is 25 steps; one more gives the shower a step to notice the flag.
    a.steps(26);
    ASSERT_EQ(out(), 1);
    const float x = shower.metes[0]->transform().position().x;
    // Either spawn point may be drawn, so the meteor is accepted near x -6 or x 6.
    EXPECT_TRUE(std::fabs(x - 6) < 0.05f || std::fabs(x + 6) < 0.05f) << x;
    a.steps(25);
    EXPECT_EQ(out(), 2);
    a.steps(100);
    EXPECT_EQ(out(), 2) << "fewer meteors than drops: it waits";
    shower.metes[1]->setActive(false);
    a.steps(26);
    EXPECT_EQ(out(), 2) << "the freed meteor drops again";
    shower.RemoveMetes();
    // The handles are empty only once the removal has taken effect, so a step runs before they are
    // checked.
    a.steps(1);
    for (auto& m : shower.metes) EXPECT_FALSE(m);
}

// The counter stays at 0 until something touches the block, then drives both the scale and the
// moment it disappears.
TEST_F(Hazards, ShrinkingBlockGoesAboutThreeHundredFiftyStepsAfterItsFirstTouch) {
    arena(json::array({slot("chutebloc", {0, 3})}));
    chutebloc& block = hazard<chutebloc>("chutebloc");
    a.steps(20);
    EXPECT_EQ(block.time, 0) << "untouched";
    box("Caisse", {0, 6}, {1, 1}, 0);
    int steps = 0;
    while (block.time == 0 && steps < 100) a.steps(1), ++steps;
    ASSERT_GT(block.time, 0);
    a.steps(1);
    const engine::Vec3 s = block.transform().localScale();
    // The scale trails the counter by one step's 0.02, and the height is the same value divided by
    // kHeightRatio, which keeps the block's proportions while it shrinks.
    EXPECT_NEAR(s.x, block.time + 0.02f, 1e-4f);
    EXPECT_NEAR(s.y, (block.time + 0.02f) / chutebloc::kHeightRatio, 1e-4f);
    // Starts at 1 because the step taken above for the scale check already belongs to the block's
    // life.
    int life = 1;
    while (block.gameObject().activeSelf() && life < 500) a.steps(1), ++life;
    EXPECT_GE(life, 349);
    EXPECT_LE(life, 353);
}

TEST_F(Hazards, BouncePadFlashesGreenAndFades) {
    arena(json::array({slot("blockrepul", {0, 0.3f})}));
    blockrepul& pad = hazard<blockrepul>("blockrepul");
    box("Caisse", {0, 3}, {1, 1}, 0);
    int steps = 0;
    while (pad.colorIntensity < 0.5f && steps < 100) a.steps(1), ++steps;
    // The loop stopped at the first step with at least 0.5, so asking for more than 0.9 here shows
    // that the flash jumps up at once and does not build up slowly.
    ASSERT_GT(pad.colorIntensity, 0.9f);
    a.steps(30);
    EXPECT_LE(pad.colorIntensity, 0.1f + 1e-4f);
    EXPECT_NEAR(pad.Bloc->color.g, pad.colorIntensity, 1e-5f);
    EXPECT_EQ(pad.Bloc->color.r, 0);
}

TEST_F(Hazards, LifterClimbsOutOfTheGroundInItsFirstTwoHundredSteps) {
    arena(json::array({slot("PropulseurPosition", {0, -0.5f}, {{"size", {1.8, 1.8}}})}));
    GameObject& crate = named("PropulseurPosition");
    a.steps(10);
    // Half the size of 1.8 is 0.9, so this is the crate's lower edge. It began at -0.5 - 0.9 =
    // -1.4, and ten steps have lifted it almost clear of the floor at 0.
    EXPECT_GT(crate.transform().position().y - 0.9f, -0.1f) << "out of the ground";
    a.steps(200);
    EXPECT_EQ(crate.getComponent<PropulseurPosition>()->time, -4);
}

TEST_F(Hazards, TntGoesOffOnAHardImpactOrARiderLimbOnly) {
    struct Case {
        const char* what;
        int layer;
        float speed;
        bool goesOff;
    };
    // The limb moves as gently as the first ball, so only its layer can set the crate off; the two
    // balls on layer 0 differ only in speed, on either side of the break force.
    for (const Case& c : {Case{"a gentle touch", 0, 1, false}, Case{"a hard impact", 0, 20, true},
                          Case{"a rider's limb", TNTScript::kRiderLayer, 1, true}}) {
        SCOPED_TRACE(c.what);
        fresh();
        arena(json::array({slot("TNTScript", {0, 0.8f}, {{"breakForce", 9}})}));
        a.steps(2);
        TNTScript& tnt = hazard<TNTScript>("TNTScript");
        GameObject& ball = box("Boulet", {-3, 0.8f}, {0.5f, 0.5f}, c.layer);
        // Without gravity the ball flies level and meets the crate at its own height.
        body(ball).setGravityScale(0);
        body(ball).setVelocity({c.speed, 0});
        // Time to cover the 3 units plus ten steps to spare: 160 steps at speed 1, and 7 + 10 = 17
        // at speed 20.
        a.steps(int(3 / c.speed * 50) + 10);
        EXPECT_EQ(!tnt.gameObject().activeSelf(), c.goesOff);
        ASSERT_TRUE(tnt.effect);
        EXPECT_EQ(tnt.effect->activeSelf(), c.goesOff);
        EXPECT_EQ(tnt.effect->parent(), nullptr) << "detached, it stays when the crate goes";
        if (c.goesOff) {
            EXPECT_NEAR(tnt.effect->transform().position().x, tnt.transform().position().x, 1e-3f);
        }
    }
}

TEST_F(Hazards, ParallaxDriftsAgainstTheCameraAndTakesTheBackdropColour) {
    GameObject& cam = a.eng.scene().createObject("Main Camera");
    arena(json::array({slot("Parralax", {0, 5},
                            {{"Speed", 10}, {"AdaptColor", true}, {"look", {{"preset", "hill"}, {"size", {8, 3}}}}})}));
    Parralax& layer = hazard<Parralax>("Parralax");
    auto& backdrop = a.eng.scene().createObject("Backdrop").addComponent<engine::LineRenderer>();
    backdrop.startColor = engine::Color{0.2f, 0.4f, 0.6f, 1};
    // The layer is given this renderer directly, so the colour compared below is known to come
    // from it.
    layer.Background = &backdrop;
    a.steps(1);
    // Read after a first step, so that only the camera moves made in the loop count towards the
    // drift.
    const float start = layer.transform().position().x;
    for (int i = 0; i < 10; ++i) {
        cam.transform().translate({0.5f, 0, 0});
        a.steps(1);
    }
    // Per step the layer moves by the camera's 0.5 times Speed 10 times 0.02 s, the other way:
    // -0.1, or -1 after ten steps.
    EXPECT_NEAR(layer.transform().position().x - start, -10 * 0.5f * 10 * 0.02f, 1e-3f);
    EXPECT_EQ(layer.getComponent<engine::SpriteRenderer>()->color, backdrop.startColor);
}

TEST_F(Hazards, WaveWidthWandersBetweenItsBoundsOvershootingByOneStepAtMost) {
    // The width is a random walk; a fixed seed makes sure that the same walk, which reaches both
    // bounds, is repeated in each run.
    engine::Random::setSeed(4);
    arena(json::array({slot("waveModulation", {0, 0},
                            {{"look", {{"parts", {{{"shape", "capsule"}, {"size", {10, 0.5}}}}}}}})}));
    waveModulation& wave = hazard<waveModulation>("waveModulation");
    // The look is drawn at its starting width.
    EXPECT_NEAR(wave.getComponent<engine::SpriteRenderer>()->sprite.parts()[0].size.x * 0.04f, 10, 1e-3f);
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        a.steps(1);
        low = std::min(low, wave.Mod);
        high = std::max(high, wave.Mod);
        ASSERT_NEAR(wave.transform().localScale().x, wave.Mod, 1e-7f);
    }
    // The bound is tested after a step has been made, so the width may pass it by one kStep; the
    // last term covers rounding.
    EXPECT_GE(low, waveModulation::kLow - waveModulation::kStep - 1e-6f);
    EXPECT_LE(high, waveModulation::kHigh + waveModulation::kStep + 1e-6f);
    EXPECT_LT(low, waveModulation::kLow + 0.001f) << "it reaches the low bound";
    EXPECT_GT(high, waveModulation::kHigh - 0.001f) << "and the high one";
}

TEST(BackgroundFollower, SlerpTurnsByTheAngleAndBlendsTheLength) {
    struct Case {
        engine::Vec3 a, b;
        float t;
        engine::Vec3 expected;
    };
    const float h = std::sqrt(0.5f);
    // The second row turns 45 degrees of 90 and blends lengths 2 and 4 to 3, hence 3h on both
    // axes. The third shows t held at 1, the fourth parallel vectors, which have no angle to turn
    // by, and the fifth a zero start, which has no direction: a quarter of 4 is 1.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 0.5f, {h, h, 0}},
        {{2, 0, 0}, {0, 4, 0}, 0.5f, {3 * h, 3 * h, 0}},
        {{2, 0, 0}, {0, 4, 0}, 3.0f, {0, 4, 0}},
        {{1, 1, 0}, {2, 2, 0}, 0.5f, {1.5f, 1.5f, 0}},
        {{0, 0, 0}, {0, 4, 0}, 0.25f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vec3 r = bgAutomove::slerp(c.a, c.b, c.t);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(r.z, c.expected.z, 1e-4f);
    }
}

TEST_F(Hazards, BackgroundFollowsItsTargetAndACopyFollowsItsSpriteVisibility) {
    GameObject& cam = a.eng.scene().createObject("Main Camera");
    // The target position is far from the layer's start at (-6, 10), so arriving within 0.05 after
    // 12 s shows that it really followed.
    cam.transform().setPosition(engine::Vec3{6, 4, -10});
    arena(json::array({slot("bgAutomove", {-6, 10}, {{"smoother", 2}, {"look", {{"preset", "moon"}, {"size", {2, 2}}}}}),
                       slot("CopieSprite", {0, 0},
                            {{"copy", "bgAutomove"}, {"look", {{"preset", "cloud"}, {"size", {2, 1}}}}})}));
    GameObject& bg = named("bgAutomove");
    a.steps(600);
    EXPECT_NEAR(bg.transform().position().x, 6, 0.05f);
    EXPECT_NEAR(bg.transform().position().y, 4, 0.05f);
    auto& copy = *named("CopieSprite").getComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(copy.enabled());
    // Only the original is hidden; the copy has to find this out by itself in the next step.
    bg.getComponent<engine::SpriteRenderer>()->setEnabled(false);
    a.steps(1);
    EXPECT_FALSE(copy.enabled());
}

TEST(HazardData, MalformedHazardEntriesNameTheFileAndMember) {
    struct Case {
        const char* what;
        json element;
        const char* message;
    };
    const Case cases[] = {
        {"negative mine", {{"hazard", "Trap"}, {"radius", -1}}, "elements[0].radius must be positive"},
        {"spawner without a range", {{"hazard", "Createrrain"}, {"MaxPosition", 3}}, "elements[0].MinPosition is missing"},
        {"wave without a look", {{"hazard", "waveModulation"}}, "elements[0].look is missing"},
        {"broken blast", {{"hazard", "TimeBomb"}, {"blast", {{"radius", 0}}}}, "elements[0].blast.radius must be positive"},
        {"negative leg", {{"hazard", "MovibleObject"}, {"time2Max", -1}}, "elements[0].time1Max and time2Max"},
        {"bad look", {{"hazard", "Parralax"}, {"Speed", 1}, {"look", {{"preset", "dragon"}}}}, "elements[0].look.preset must be one of"},
        {"shower without points", {{"hazard", "MeteorScript"}, {"pointSpawn", json::array()}}, "elements[0].pointSpawn must hold"},
    };
    for (const Case& c : cases) {
        json element = c.element;
        element["type"] = "slot";
        // The rest of the document is valid, so the element is the only thing that can be
        // rejected, and its index in the message is always 0.
        json doc = {{"template", "Map1"},
                    {"name", "Test"},
                    {"backdrop", {{"start", {0, 0, 0}}, {"end", {1, 1, 1}}}},
                    {"elements", json::array({element})}};
        try {
            ArenaBuilder::validate(doc, "arenas/map1.json");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::DataError& e) {
            // A search is enough because some messages go on after the quoted part, for example
            // with a list of allowed names. The file and the member path must still come together
            // in this form.
            EXPECT_NE(std::string(e.what()).find(std::string("arenas/map1.json: member ") + c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// Movers are scenery and do not count as hazards for the share of arenas, yet they too must be
// placed somewhere.
TEST(HazardData, ShippedArenasBuildWithEveryHazardAndAboutHalfCarryOne) {
    const std::set<std::string> movers = {"Parralax", "waveModulation", "bgAutomove", "CopieSprite"};
    // Left to the stunt levels and to weapons: they are built in the tests above.
    const std::set<std::string> elsewhere = {"MeteorScript", "BombEffector"};
    std::set<std::string> placed;
    int withHazard = 0;
    // The arenas and the pieces the survival course is cloned from.
    std::vector<std::string> files = GameBegin::arenaFiles();
    for (const std::string& piece : SurvivorMapGeneration::templateFiles()) files.push_back(piece);
    for (const std::string& file : files) {
        // A new engine for each file keeps the objects and bodies of one arena out of the next.
        engine::Engine eng;
        engine::PhysicsWorld world(eng);
        ASSERT_NO_THROW(ArenaBuilder::build(eng.scene(), file)) << file;
        bool hazard = false;
        for (const auto& e : DataFiles::load(file).raw()["elements"]) {
            if (e["type"] != "slot") continue;
            const std::string type = e["hazard"];
            placed.insert(type);
            // A file counts once however many hazards it holds; a file with movers alone leaves
            // the flag false.
            hazard |= !movers.count(type);
        }
        withHazard += hazard;
        // The world is declared after the engine and so is destroyed first. Clearing here removes
        // the objects while both still exist.
        eng.scene().clearAll();
    }
    for (const std::string& type : ArenaBuilder::hazardTypes()) {
        // The loop runs over the builder's own list, so a newly added hazard type fails here until
        // an arena uses it or it is named in `elsewhere`.
        if (!elsewhere.count(type)) {
            EXPECT_TRUE(placed.count(type)) << type << " is in no arena";
        }
    }
    EXPECT_GE(withHazard, 14);
}

}  // namespace
}  // namespace game
