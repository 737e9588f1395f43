// Raw Box2D worlds and nothing else, built twice from this one source: against the system's
// library and against the project's own build (BOX2D_BUILD names which), so the two executables'
// times give "our step / system step" (bench/box2d_ratio.sh prints it).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "raw_duel_world.h"

#ifndef BOX2D_BUILD
#error "BOX2D_BUILD names the Box2D this executable is built against"
#endif

namespace {

// The duel's world: two steered ragdolls with weapons over forty static boxes.
void BM_Box2DDuelWorld(benchmark::State& state) {
    rawduel::RawDuel duel;
    for (int i = 0; i < rawduel::kWarmUp; ++i) duel.step();
    for (auto _ : state) duel.step();
    state.SetLabel(BOX2D_BUILD);
}
BENCHMARK(BM_Box2DDuelWorld)->Unit(benchmark::kMicrosecond);

// A pile of loose boxes and circles at rest in a bin, the load of debris. Sleeping is off so that
// every step solves the whole pile, as it does while anything in it still moves.
struct Pile {
    b2World world{b2Vec2(0, -9.81f)};

    explicit Pile(int pieces) {
        constexpr float kWidth = 12;
        b2BodyDef binDef;
        b2Body* bin = world.CreateBody(&binDef);
        b2PolygonShape wall;
        wall.SetAsBox(kWidth / 2 + 1, 0.5f, b2Vec2(0, -0.5f), 0);
        bin->CreateFixture(&wall, 0);
        for (float side : {-1.0f, 1.0f}) {
            wall.SetAsBox(0.5f, 40, b2Vec2(side * (kWidth / 2 + 0.5f), 40), 0);
            bin->CreateFixture(&wall, 0);
        }
        world.SetAllowSleeping(false);
        constexpr int kPerRow = 30;
        for (int i = 0; i < pieces; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            const int row = i / kPerRow, col = i % kPerRow;
            // Rows shifted by half a piece, so the pile settles into a jumble rather than columns.
            d.position.Set(-kWidth / 2 + 0.3f + 0.38f * static_cast<float>(col) + (row % 2 ? 0.19f : 0), 0.3f + 0.4f * static_cast<float>(row));
            d.angle = 0.1f * static_cast<float>(i % 7);
            b2Body* b = world.CreateBody(&d);
            b2FixtureDef fd;
            b2PolygonShape box;
            b2CircleShape circle;
            if (i % 3 == 2) {
                circle.m_radius = 0.15f;
                fd.shape = &circle;
            } else {
                box.SetAsBox(0.16f, 0.11f + 0.04f * static_cast<float>(i % 2));
                fd.shape = &box;
            }
            fd.density = 1;
            fd.friction = 0.5f;
            b->CreateFixture(&fd);
        }
    }

    void step() { world.Step(rawduel::kDt, 8, 3); }
};

void BM_Box2DPile(benchmark::State& state) {
    Pile pile(static_cast<int>(state.range(0)));
    for (int i = 0; i < 250; ++i) pile.step();  // 5 s: fallen and settled
    double contacts = 0;
    long steps = 0;
    for (auto _ : state) {
        pile.step();
        contacts += pile.world.GetContactCount();
        ++steps;
    }
    state.counters["contacts_mean"] = steps ? contacts / static_cast<double>(steps) : 0;
    state.SetLabel(BOX2D_BUILD);
}
BENCHMARK(BM_Box2DPile)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
