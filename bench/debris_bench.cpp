// Loose debris resting in a heap: the engine's physics layer against raw Box2D of the same world,
// and the cost of destroying debris bodies.
//
// The heap lies in a bin (floor and two walls); pieces are small boxes and circles, either kept
// awake so that every touching pair stays in the solver the whole time (a heap being hit), or
// left to fall asleep (a heap at rest, where Box2D does little and the engine's own per-body work
// shows most). Each engine piece is a GameObject with a Rigidbody2D, a collider and a component that
// handles collision enters only (a hit sound would), stepped by Engine::fixedStep as the game
// steps it. The raw world has the same bodies, shapes, masses and solver iterations.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 250;
constexpr float kCell = 0.5f;

struct Piece {
    float x, y, angle;  // degrees
    float size;         // box side, or circle diameter
    bool round;
};

struct Bin {
    float halfWidth;
    float wallHeight;
    std::vector<Piece> pieces;
};

// A grid of pieces just above each other, about 1.6 times as wide as high; they drop a few
// centimetres and settle into a heap during the warm-up.
Bin debrisBin(int count) {
    int columns = 4;
    while (columns * columns < count * 2.5) ++columns;
    Bin bin;
    bin.halfWidth = columns * kCell * 0.5f;
    const int rows = (count + columns - 1) / columns;
    bin.wallHeight = rows * kCell + 2;
    for (int i = 0; i < count; ++i) {
        const int col = i % columns, row = i / columns;
        Piece p;
        p.round = (i % 3) == 1;
        p.size = 0.32f + 0.1f * static_cast<float>((i * 7) % 5) / 4.0f;
        p.x = -bin.halfWidth + kCell * (col + 0.5f) + (row % 2 ? 0.04f : -0.04f);
        p.y = kCell * (row + 0.5f) + 0.02f;
        p.angle = p.round ? 0 : static_cast<float>((i * 37) % 30) - 15;
        bin.pieces.push_back(p);
    }
    return bin;
}

struct Block {
    float x, y, w, h;
};
std::vector<Block> binWalls(const Bin& bin) {
    return {{0, -0.5f, bin.halfWidth * 2 + 2, 1},
            {-bin.halfWidth - 0.5f, bin.wallHeight * 0.5f, 1, bin.wallHeight},
            {bin.halfWidth + 0.5f, bin.wallHeight * 0.5f, 1, bin.wallHeight}};
}

// ---------------------------------------------------------------- raw Box2D

struct RawDebris {
    b2World world{b2Vec2(0, -9.81f)};

    RawDebris(const Bin& bin, bool awake) {
        for (const Block& s : binWalls(bin)) {
            b2BodyDef d;
            d.position.Set(s.x, s.y);
            b2PolygonShape box;
            box.SetAsBox(s.w / 2, s.h / 2);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;
            world.CreateBody(&d)->CreateFixture(&fd);
        }
        for (const Piece& p : bin.pieces) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(p.x, p.y);
            d.angle = p.angle * b2_pi / 180;
            d.angularDamping = 0.05f;
            d.allowSleep = !awake;
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape box;
            b2CircleShape circle;
            b2FixtureDef fd;
            if (p.round) {
                circle.m_radius = p.size / 2;
                fd.shape = &circle;
            } else {
                box.SetAsBox(p.size / 2, p.size / 2);
                fd.shape = &box;
            }
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            // The engine's default: mass 1, inertia scaled with it.
            b2MassData md;
            b->GetMassData(&md);
            md.I = md.I / md.mass;
            md.mass = 1;
            b->SetMassData(&md);
        }
    }

    void step() { world.Step(kDt, 8, 3); }
};

// ---------------------------------------------------------------- through the engine

// Stands in for a piece's hit sound: reacts to collision enters only.
class Clatter : public engine::Component {
    ENGINE_COMPONENT("Clatter")
public:
    long hits = 0;
    void onCollisionEnter2D(const engine::Collision2D& c) override {
        if (c.relativeVelocity.sqrLength() > 1) ++hits;
    }
};

struct EngineDebris {
    engine::Engine eng;
    engine::PhysicsWorld world{eng};
    std::vector<engine::GameObject*> pieces;

    EngineDebris(const Bin& bin, bool awake) {
        using namespace engine;
        Physics2D::resetSettings();
        Time::setFixedDeltaTime(kDt);
        Time::setTimeScale(1);
        Scene& s = eng.scene();
        GameObject& level = s.createObject("Bin");
        for (const Block& b : binWalls(bin)) {
            GameObject& o = s.createObject("wall", &level);
            o.transform().setPosition(Vec3{b.x, b.y});
            o.addComponent<BoxCollider2D>().setSize({b.w, b.h});
        }
        for (const Piece& p : bin.pieces) {
            GameObject& o = s.createObject("debris");
            o.setTag("debris");
            o.transform().setPosition(Vec3{p.x, p.y});
            o.transform().setRotation(p.angle);
            o.addComponent<Rigidbody2D>().setSleepingAllowed(!awake);
            if (p.round) o.addComponent<CircleCollider2D>().setRadius(p.size / 2);
            else o.addComponent<BoxCollider2D>().setSize({p.size, p.size});
            o.addComponent<Clatter>();
            pieces.push_back(&o);
        }
    }

    void step() { eng.fixedStep(); }
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Both worlds step side by side in each iteration, so the ratio compares like with like; the
// reported time is the engine's step.
void BM_DebrisEngineAgainstRaw(benchmark::State& state) {
    const Bin bin = debrisBin(static_cast<int>(state.range(0)));
    const bool awake = state.range(1) != 0;
    RawDebris raw(bin, awake);
    EngineDebris engine(bin, awake);
    for (int i = 0; i < kSettleSteps; ++i) {
        raw.step();
        engine.step();
    }
    double rawTime = 0, engineTime = 0, rawContacts = 0, engineContacts = 0;
    std::size_t allocs = 0;
    long steps = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        raw.step();
        const Clock::time_point t1 = Clock::now();
        const std::size_t before = gAllocationCount.load();
        engine.step();
        allocs += gAllocationCount.load() - before;
        const Clock::time_point t2 = Clock::now();
        rawTime += seconds(t1 - t0);
        engineTime += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
        rawContacts += raw.world.GetContactCount();
        engineContacts += engine.world.box2d().GetContactCount();
        ++steps;
    }
    const double n = static_cast<double>(steps ? steps : 1);
    state.counters["raw_us"] = rawTime / n * 1e6;
    state.counters["engine_us"] = engineTime / n * 1e6;
    state.counters["overhead_us"] = (engineTime - rawTime) / n * 1e6;
    state.counters["ratio"] = rawTime > 0 ? engineTime / rawTime : 0;
    state.counters["raw_contacts"] = rawContacts / n;
    state.counters["engine_contacts"] = engineContacts / n;
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / n;
}
BENCHMARK(BM_DebrisEngineAgainstRaw)
    ->ArgNames({"pieces", "awake"})
    ->ArgsProduct({{400, 1600}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Destroying N resting pieces at the end of a frame, as a level clear-out does: every piece
// touching its neighbours, so each removal also ends contacts.
void BM_DestroyDebris(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Bin bin = debrisBin(count);
    double total = 0;
    for (auto _ : state) {
        EngineDebris debris(bin, true);
        for (int i = 0; i < 3; ++i) debris.step();
        const Clock::time_point t0 = Clock::now();
        for (engine::GameObject* o : debris.pieces) debris.eng.scene().destroy(*o);
        debris.eng.scene().processDestroys();
        const double d = seconds(Clock::now() - t0);
        total += d;
        state.SetIterationTime(d);
    }
    state.counters["us_per_body"] = total / static_cast<double>(state.iterations()) / count * 1e6;
}
BENCHMARK(BM_DestroyDebris)->Arg(500)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
