/*
 * Measures what the engine spends on a thousand objects that each move a little every step. The
 * benchmarks build the same scene through buildThousand, then time fixedStep or headlessFrame; two
 * of them also report heap allocations, taken from the process-wide gAllocationCount.
 */
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

// A typical small per-step component: reads and writes its transform.
class Bobber : public engine::Component {
    ENGINE_COMPONENT("Bobber")

public:
    float phase = 0;
    void fixedUpdate() override {
        // The phase grows with time, so the position written below keeps changing.
        phase += engine::Time::deltaTime();
        auto p = transform().localPosition();
        p.y = phase * 0.01f;
        transform().setLocalPosition(p);
    }
};

void buildThousand(engine::Engine& eng) {
    for (int i = 0; i < 1000; ++i) {
        auto& o = eng.scene().createObject("obj" + std::to_string(i));
        o.addComponent<Bobber>();
    }
    for (int i = 0; i < 10; ++i) eng.fixedStep();  // past start()
}

void BM_EngineStep1000Objects(benchmark::State& state) {
    engine::Engine eng;
    buildThousand(eng);
    for (auto _ : state) eng.fixedStep();
    // The inverted rate is seconds per iteration: 1000 steps in 0.5 s make 2000 per second,
    // inverted 0.0005 s, which the console prints as 500u.
    state.counters["us_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineStep1000Objects);

void BM_EngineStep1000ObjectsAllocations(benchmark::State& state) {
    engine::Engine eng;
    buildThousand(eng);
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Reading the counter right around the step leaves out allocations made by the setup or
        // between iterations.
        const std::size_t before = gAllocationCount.load();
        eng.fixedStep();
        allocations += gAllocationCount.load() - before;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineStep1000ObjectsAllocations);

void BM_EngineHeadlessFrame1000Objects(benchmark::State& state) {
    engine::Engine eng;
    buildThousand(eng);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = gAllocationCount.load();
        eng.headlessFrame();
        allocations += gAllocationCount.load() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineHeadlessFrame1000Objects);

}  // namespace

BENCHMARK_MAIN();
