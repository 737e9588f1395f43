// The duel's physics world, raw Box2D against the same world through the engine layer.
// Two ragdolls of 14 bodies (one a kinematic hand steered every step) each holding a weapon body,
// forty static boxes; 0.02 s steps, 8 velocity and 3 position iterations.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

#include "alloc_counter.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kWarmUp = 300;

struct Part {
    const char* name;
    float x, y;      // centre, for a fighter facing right
    float w, h;      // box size; h == 0: circle of radius w
    int parent;      // -1: none
    float ax, ay;    // joint anchor (world, facing right)
    float lower, upper;  // hinge limits in degrees (equal: none)
    bool kinematic;
};

// Hand first: the forearm hangs from it.
const Part kBody[] = {
    {"bout", 1.05f, 1.75f, 0.1f, 0, -1, 0, 0, 0, 0, true},
    {"Corps", 0, 1.6f, 0.4f, 0.6f, -1, 0, 0, 0, 0, false},
    {"Corps 2", 0, 1.05f, 0.35f, 0.5f, 1, 0, 1.3f, -20, 20, false},
    {"Tete", 0, 2.15f, 0.25f, 0, 1, 0, 1.9f, -30, 30, false},
    {"bras", 0.3f, 1.75f, 0.5f, 0.14f, 1, 0.1f, 1.8f, -150, 150, false},
    {"avantBras", 0.75f, 1.75f, 0.5f, 0.12f, 4, 0.55f, 1.75f, -140, 0, false},
    {"bras 2", -0.3f, 1.75f, 0.5f, 0.14f, 1, -0.1f, 1.8f, -150, 150, false},
    {"avantBras 2", -0.75f, 1.75f, 0.5f, 0.12f, 6, -0.55f, 1.75f, 0, 140, false},
    {"jambe", -0.1f, 0.6f, 0.14f, 0.5f, 2, -0.1f, 0.85f, -90, 90, false},
    {"tibia", -0.1f, 0.17f, 0.12f, 0.36f, 8, -0.1f, 0.35f, -40, 40, false},
    {"pied", -0.05f, 0.0f, 0.25f, 0.08f, 9, -0.1f, 0.02f, -20, 20, false},
    {"jambe 2", 0.1f, 0.6f, 0.14f, 0.5f, 2, 0.1f, 0.85f, -90, 90, false},
    {"tibia 2", 0.1f, 0.17f, 0.12f, 0.36f, 11, 0.1f, 0.35f, -40, 40, false},
    {"pied 2", 0.15f, 0.0f, 0.25f, 0.08f, 12, 0.1f, 0.02f, -20, 20, false},
};
constexpr int kParts = sizeof(kBody) / sizeof(kBody[0]);
static_assert(kParts == 14);

struct StaticBox {
    float x, y, w, h;
};
std::vector<StaticBox> arena() {
    std::vector<StaticBox> out{{0, -0.6f, 60, 1}};
    for (int i = 0; out.size() < 40; ++i) {
        const float x = -19.0f + static_cast<float>((i * 7) % 39);
        const float y = 3.0f + static_cast<float>((i * 5) % 8);
        out.push_back({x, y, 1.5f + static_cast<float>(i % 3), 0.4f});
    }
    return out;
}

float sideX(int fighter) { return fighter == 0 ? -1.4f : 1.4f; }
float facing(int fighter) { return fighter == 0 ? 1.0f : -1.0f; }

// Where each hand is steered at step n: a figure that keeps both bodies swinging into each other.
b2Vec2 handTarget(int fighter, long n, b2Vec2 start) {
    const float t = static_cast<float>(n) * kDt;
    return {start.x + std::sin(t * 1.7f + fighter) * 1.6f * facing(fighter), start.y + std::cos(t * 1.1f) * 1.2f};
}

// ---------------------------------------------------------------- raw Box2D

struct RawDuel {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* hands[2]{};
    b2Vec2 handStart[2]{};
    long n = 0;

    RawDuel() {
        for (const StaticBox& s : arena()) {
            b2BodyDef d;
            d.position.Set(s.x, s.y);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape p;
            p.SetAsBox(s.w / 2, s.h / 2);
            b->CreateFixture(&p, 1);
        }
        for (int f = 0; f < 2; ++f) buildFighter(f);
    }

    void buildFighter(int f) {
        const float ox = sideX(f), dir = facing(f);
        const uint16 own = f == 0 ? 0x0100 : 0x0800, weapon = f == 0 ? 0x0200 : 0x1000;
        const uint16 everything = 0xFFFF;
        b2Body* bodies[kParts]{};
        for (int i = 0; i < kParts; ++i) {
            const Part& p = kBody[i];
            b2BodyDef d;
            d.type = p.kinematic ? b2_kinematicBody : b2_dynamicBody;
            d.position.Set(ox + p.x * dir, p.y);
            d.angularDamping = 0.05f;
            bodies[i] = world.CreateBody(&d);
            b2FixtureDef fd;
            b2PolygonShape box;
            b2CircleShape circle;
            if (p.h == 0) {
                circle.m_radius = p.w;
                fd.shape = &circle;
            } else {
                box.SetAsBox(p.w / 2, p.h / 2);
                fd.shape = &box;
            }
            fd.density = 1;
            fd.friction = 0.4f;
            fd.filter.categoryBits = own;
            fd.filter.maskBits = static_cast<uint16>(everything & ~own & ~weapon);
            bodies[i]->CreateFixture(&fd);
            if (!p.kinematic) {
                b2MassData md;
                bodies[i]->GetMassData(&md);
                const float c2 = b2Dot(md.center, md.center);
                const float centred = (md.I - md.mass * c2) / md.mass;  // the engine's mass-1 scaling
                md.mass = 1;
                md.I = centred + c2;
                bodies[i]->SetMassData(&md);
            }
            if (p.parent >= 0) {
                b2RevoluteJointDef j;
                j.bodyA = bodies[i];
                j.bodyB = bodies[p.parent];
                j.localAnchorA = bodies[i]->GetLocalPoint(b2Vec2(ox + p.ax * dir, p.ay));
                j.localAnchorB = bodies[p.parent]->GetLocalPoint(b2Vec2(ox + p.ax * dir, p.ay));
                j.enableLimit = p.lower != p.upper;
                j.lowerAngle = std::min(p.lower * dir, p.upper * dir) * b2_pi / 180;
                j.upperAngle = std::max(p.lower * dir, p.upper * dir) * b2_pi / 180;
                world.CreateJoint(&j);
            }
        }
        // The forearm hangs from the hand.
        b2RevoluteJointDef grip;
        const b2Vec2 handPos = bodies[0]->GetPosition();
        grip.bodyA = bodies[5];
        grip.bodyB = bodies[0];
        grip.localAnchorA = bodies[5]->GetLocalPoint(handPos);
        grip.localAnchorB.SetZero();
        world.CreateJoint(&grip);
        // The weapon on the hand.
        b2BodyDef wd;
        wd.type = b2_dynamicBody;
        wd.position.Set(handPos.x, handPos.y + 0.6f);
        wd.angularDamping = 0.05f;
        b2Body* w = world.CreateBody(&wd);
        b2PolygonShape blade;
        blade.SetAsBox(0.05f, 0.6f);
        b2FixtureDef fd;
        fd.shape = &blade;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.filter.categoryBits = weapon;
        fd.filter.maskBits = static_cast<uint16>(everything & ~own & ~weapon);
        w->CreateFixture(&fd);
        b2MassData md;
        w->GetMassData(&md);
        md.I = md.I / md.mass;
        md.mass = 1;
        w->SetMassData(&md);
        b2RevoluteJointDef hold;
        hold.bodyA = w;
        hold.bodyB = bodies[0];
        hold.localAnchorA = w->GetLocalPoint(handPos);
        hold.localAnchorB.SetZero();
        world.CreateJoint(&hold);
        hands[f] = bodies[0];
        handStart[f] = handPos;
    }

    void step() {
        for (int f = 0; f < 2; ++f) {
            const b2Vec2 target = handTarget(f, n, handStart[f]);
            hands[f]->SetLinearVelocity((1.0f / kDt) * (target - hands[f]->GetPosition()));
        }
        world.Step(kDt, 8, 3);
        for (auto* h : hands) h->SetLinearVelocity(b2Vec2_zero);
        ++n;
    }
};

// ---------------------------------------------------------------- through the engine

class Steer : public engine::Component {
    ENGINE_COMPONENT("Steer")
public:
    int fighter = 0;
    engine::Vec2 origin{};
    long n = 0;
    engine::Rigidbody2D* rb = nullptr;
    void start() override {
        rb = getComponent<engine::Rigidbody2D>();
        origin = rb->position();
    }
    void fixedUpdate() override {
        const b2Vec2 t = handTarget(fighter, n++, b2Vec2(origin.x, origin.y));
        rb->movePosition({t.x, t.y});
    }
};

// Stands in for the game's per-part contact logic (tags, stun, damage).
class Hits : public engine::Component {
    ENGINE_COMPONENT("Hits")
public:
    long count = 0;
    float strongest = 0;
    void onCollisionEnter2D(const engine::Collision2D& c) override {
        ++count;
        strongest = std::max(strongest, c.relativeVelocity.length());
    }
    void onCollisionStay2D(const engine::Collision2D&) override { ++count; }
};

struct EngineDuel {
    engine::Engine eng;
    engine::PhysicsWorld world{eng};

    EngineDuel() {
        using namespace engine;
        Physics2D::resetSettings();
        Time::setFixedDeltaTime(kDt);
        Time::setTimeScale(1);
        // The raw world's masks: a fighter's parts and weapon never meet each other.
        Physics2D::IgnoreLayerCollision(8, 8);
        Physics2D::IgnoreLayerCollision(8, 9);
        Physics2D::IgnoreLayerCollision(9, 9);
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
        eng.fixedStep();
    }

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
            if (p.h == 0) o.addComponent<CircleCollider2D>().setRadius(p.w);
            else o.addComponent<BoxCollider2D>().setSize({p.w, p.h});
            o.addComponent<Hits>();
            parts[i] = &o;
        }
        for (int i = 0; i < kParts; ++i) {
            const Part& p = kBody[i];
            if (p.parent < 0) continue;
            auto& j = parts[i]->addComponent<HingeJoint2D>();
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
    for (int i = 0; i < kWarmUp; ++i) duel.step();
    const long before = static_cast<long>(gAllocationCount.load());
    long steps = 0;
    for (auto _ : state) {
        duel.step();
        ++steps;
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(static_cast<long>(gAllocationCount.load()) - before) / static_cast<double>(steps ? steps : 1));
    state.counters["contacts"] = static_cast<double>(world.GetContactCount());
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}

}  // namespace

static void BM_DuelWorldRawBox2D(benchmark::State& state) {
    RawDuel duel;
    runDuel(state, duel, duel.world);
}
BENCHMARK(BM_DuelWorldRawBox2D);

static void BM_DuelWorldEngine(benchmark::State& state) {
    EngineDuel duel;
    runDuel(state, duel, duel.world.box2d());
}
BENCHMARK(BM_DuelWorldEngine);

BENCHMARK_MAIN();
