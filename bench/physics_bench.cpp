// The duel's physics world, raw Box2D against the same world through the engine layer.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

#include "alloc_counter.h"
#include "raw_duel_world.h"

namespace {

using namespace rawduel;

// ---------------------------------------------------------------- through the engine

class Steer : public engine::Component {
    ENGINE_COMPONENT("Steer")
public:
    int fighter = 0;
    engine::Vec2 origin{};
    long n = 0;
    // Looked up once in start(), so a fixed step needs no component search; the object must carry
    // a Rigidbody2D.
    engine::Rigidbody2D* rb = nullptr;
    void start() override {
        rb = getComponent<engine::Rigidbody2D>();
        // The path is drawn round this fixed point, not round the current position, so the hand
        // does not drift.
        origin = rb->position();
    }
    void fixedUpdate() override {
        // The first call passes n = 0 and each fixed step adds one, the same counting as
        // RawDuel::step().
        const b2Vec2 t = handTarget(fighter, n++, b2Vec2(origin.x, origin.y));
        rb->movePosition({t.x, t.y});
    }
};

// Stands in for the game's per-part contact logic (tags, stun, damage).
class Hits : public engine::Component {
    ENGINE_COMPONENT("Hits")
public:
    // Counts callbacks, not separate contacts: one touch that lasts adds its enter and then each
    // stay.
    long count = 0;
    float strongest = 0;
    void onCollisionEnter2D(const engine::Collision2D& c) override {
        ++count;
        strongest = std::max(strongest, c.relativeVelocity.length());
    }
    void onCollisionStay2D(const engine::Collision2D&) override { ++count; }
};

// The same duel built from engine objects, using the part table, arena and hand path of the raw
// world. The world is constructed on eng, so eng has to be declared first.
struct EngineDuel {
    engine::Engine eng;
    engine::PhysicsWorld world{eng};

    EngineDuel() {
        using namespace engine;
        // Physics settings and time are reached through static calls, not through eng, so each new
        // duel sets them to known values before it builds anything.
        Physics2D::resetSettings();
        Time::setFixedDeltaTime(kDt);
        Time::setTimeScale(1);
        // The raw world's masks: a fighter's parts and weapon never meet each other.
        Physics2D::IgnoreLayerCollision(8, 8);
        Physics2D::IgnoreLayerCollision(8, 9);
        Physics2D::IgnoreLayerCollision(9, 9);
        // Layers 11 and 12 are the second fighter's body and weapon, as 8 and 9 are the first's.
        // Pairs across the fighters, such as 8 with 12, are not ignored, so they can still hit
        // each other.
        Physics2D::IgnoreLayerCollision(11, 11);
        Physics2D::IgnoreLayerCollision(11, 12);
        Physics2D::IgnoreLayerCollision(12, 12);
        Scene& s = eng.scene();
        GameObject& level = s.createObject("Arena");
        for (const StaticBox& b : arena()) {
            GameObject& o = s.createObject("block", &level);
            o.setTag("sol");
            o.transform().setPosition(Vec3{b.x, b.y});
            o.addComponent<BoxCollider2D>().setSize({b.w, b.h});
        }
        for (int f = 0; f < 2; ++f) buildFighter(s, f);
        // One fixed step is already spent here, so this duel enters the shared warm-up one step
        // ahead of the raw one.
        eng.fixedStep();
    }

    // Works in passes: first all the bodies with their colliders, then the hinges between them,
    // then the grip and the weapon. A hinge needs the parent's Rigidbody2D, which the first pass
    // has made by then.
    void buildFighter(engine::Scene& s, int f) {
        using namespace engine;
        const float ox = sideX(f), dir = facing(f);
        const int layer = f == 0 ? 8 : 11;
        GameObject& root = s.createObject(f == 0 ? "Perso" : "Perso 2");
        GameObject* parts[kParts]{};
        for (int i = 0; i < kParts; ++i) {
            const Part& p = kBody[i];
            GameObject& o = s.createObject(p.name, &root);
            o.setLayer(layer);
            o.setTag("membre");
            o.transform().setPosition(Vec3{ox + p.x * dir, p.y});
            auto& rb = o.addComponent<Rigidbody2D>();
            if (p.kinematic) rb.setBodyType(RigidbodyType2D::Kinematic);
            // A zero height marks a circle whose radius is in w. Boxes take their full size here,
            // where Box2D's SetAsBox takes halves.
            if (p.h == 0) o.addComponent<CircleCollider2D>().setRadius(p.w);
            else o.addComponent<BoxCollider2D>().setSize({p.w, p.h});
            o.addComponent<Hits>();
            parts[i] = &o;
        }
        for (int i = 0; i < kParts; ++i) {
            const Part& p = kBody[i];
            // The hand and the torso have no parent, and -1 must not be used as an index.
            if (p.parent < 0) continue;
            auto& j = parts[i]->addComponent<HingeJoint2D>();
            // The table gives anchors in world terms, the joint wants them local to the part: the
            // head at y 2.15 with its anchor at 1.9 gets (0, -0.25).
            j.setAnchor(parts[i]->transform().inverseTransformPoint({ox + p.ax * dir, p.ay}));
            j.setConnectedBody(parts[p.parent]->getComponent<Rigidbody2D>());
            if (p.lower != p.upper) {
                // Both worlds measure the parent's turn relative to the part: the same limits.
                j.setLimits({std::min(p.lower * dir, p.upper * dir), std::max(p.lower * dir, p.upper * dir)});
                j.setUseLimits(true);
            }
        }
        GameObject& hand = *parts[0];
        auto& grip = parts[5]->addComponent<HingeJoint2D>();
        // Part 5 is the forearm; its anchor is the hand's centre, 0.3 out from the forearm's own.
        grip.setAnchor(parts[5]->transform().inverseTransformPoint(hand.transform().position().xy()));
        grip.setConnectedBody(hand.getComponent<Rigidbody2D>());
        GameObject& weapon = s.createObject("arme", &root);
        weapon.setLayer(f == 0 ? 9 : 12);
        weapon.setTag("arme");
        weapon.transform().setPosition(hand.transform().position() + Vec3{0, 0.6f});
        weapon.addComponent<Rigidbody2D>();
        weapon.addComponent<BoxCollider2D>().setSize({0.1f, 1.2f});
        weapon.addComponent<Hits>();
        auto& hold = weapon.addComponent<HingeJoint2D>();
        // The weapon is 1.2 long and its centre sits 0.6 above the hand, so this lower end falls
        // on the hand's centre.
        hold.setAnchor({0, -0.6f});
        hold.setConnectedBody(hand.getComponent<Rigidbody2D>());
        auto& steer = hand.addComponent<Steer>();
        steer.fighter = f;
    }

    void step() { eng.fixedStep(); }
};

// Both duel worlds are warmed up, stepped and reported the same way, so the two rows compare.
template <class Duel>
void runDuel(benchmark::State& state, Duel& duel, const b2World& world) {
    // Untimed: 300 steps of 0.02 s, or 6 s of fight, let the ragdolls fall and start swinging
    // before anything is measured.
    for (int i = 0; i < kWarmUp; ++i) duel.step();
    // Read after the warm-up, so the allocations of building the world and of its first steps stay
    // out of the figure.
    const long before = static_cast<long>(gAllocationCount.load());
    long steps = 0;
    double contacts = 0;
    for (auto _ : state) {
        duel.step();
        // Box2D lists a contact once two fixtures' bounding boxes overlap, so this includes pairs
        // that do not touch.
        contacts += world.GetContactCount();
        ++steps;
    }
    // Keeps the divisions below valid even if the loop ran no step.
    const double n = static_cast<double>(steps ? steps : 1);
    state.counters["allocs_per_step"] = static_cast<double>(static_cast<long>(gAllocationCount.load()) - before) / n;
    // Over the whole run: one step's count swings with the fight and would make the worlds look different.
    state.counters["contacts_mean"] = contacts / n;
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}

}  // namespace

// The library may call this more than once while it settles the iteration count; each call builds
// and warms up a fresh duel.
static void BM_DuelWorldRawBox2D(benchmark::State& state) {
    RawDuel duel;
    runDuel(state, duel, duel.world);
}
BENCHMARK(BM_DuelWorldRawBox2D);

static void BM_DuelWorldEngine(benchmark::State& state) {
    EngineDuel duel;
    // Hands over the b2World under the engine layer, so contacts and bodies are counted the same
    // way in both rows.
    runDuel(state, duel, duel.world.box2d());
}
BENCHMARK(BM_DuelWorldEngine);

BENCHMARK_MAIN();
