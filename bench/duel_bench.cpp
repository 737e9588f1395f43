#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/text_cache.h"
#include "engine/ui/ui_renderer.h"
#include "engine/tween/tween_runner.h"
#include "game/core/game_manager.h"
#include "game/scenes/scene_registry.h"

namespace {

// The real fight scene, one player against the computer at level 9, both with swords, as a
// headless run steps it. Warmed past the countdown so both fighters move and fight.
struct DuelRun {
    engine::Engine eng;
    engine::InputSystem input;
    engine::PhysicsWorld physics{eng};
    engine::TweenRunner tweens;

    explicit DuelRun(int arena) {
        eng.addSystem(input);
        eng.addSystem(tweens);
        engine::Engine::resetTime();
        engine::Random::setSeed(7);
        game::registerGameScenes(eng.scenes());
        eng.scene().onComponentAwake = [arena](engine::Component& c) {
            if (auto* gm = dynamic_cast<game::Skirmish::GameManager*>(&c)) {
                gm->map = arena;
                gm->OnePlayer = true;
                gm->weaponB = 1;
                gm->weaponR = 1;
            }
        };
        eng.scenes().loadImmediately(eng.scene(), "duel 1");
        for (int i = 0; i < 400; ++i) eng.headlessFrame();  // countdown and first clashes
    }
    ~DuelRun() { eng.scene().clearAll(); }
};

void BM_DuelHeadlessFrame(benchmark::State& state) {
    DuelRun run(static_cast<int>(state.range(0)));
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = gAllocationCount.load();
        run.eng.headlessFrame();
        allocations += gAllocationCount.load() - before;
    }
    const double perFrame = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / perFrame;
    // Game seconds simulated per real second: each frame is one 0.02 s step.
    state.counters["x_real_time"] = benchmark::Counter(perFrame * 0.02, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DuelHeadlessFrame)->Arg(0)->Arg(3)->Arg(13)->Unit(benchmark::kMicrosecond);

// The Box2D step alone on the same duel world (same bodies, joints and contacts), for the ratio.
void BM_DuelRawBox2DStep(benchmark::State& state) {
    DuelRun run(static_cast<int>(state.range(0)));
    b2World& world = run.physics.box2d();
    const auto& settings = engine::Physics2D::settings();
    for (auto _ : state) {
        // Keep the fighters' world alive the way the game does, but time only the solver.
        run.eng.headlessFrame();
        const auto start = std::chrono::steady_clock::now();
        world.Step(0.02f, settings.velocityIterations, settings.positionIterations);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_DuelRawBox2DStep)->Arg(0)->Arg(3)->Arg(13)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A rendered duel frame at 1280 x 720 on the headless OpenGL renderer: the world, the fighters,
// the interface overlay; one pixel is read back so llvmpipe's raster threads are waited for.
void BM_DuelRenderedFrame(benchmark::State& state) {
    DuelRun run(static_cast<int>(state.range(0)));
    engine::SdlRenderBackend backend({1280, 720, true});
    engine::TextCache text(backend);
    engine::RenderSystem render(backend, &text);
    engine::UiRenderer ui(render);
    const auto px = backend.outputSize();
    engine::Camera::setScreen(px.width, px.height, engine::RenderSystem::letterboxArea(px));
    for (int i = 0; i < 5; ++i) render.renderScene(run.eng.scene());
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        render.renderScene(run.eng.scene());
        SDL_RenderReadPixels(backend.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    state.counters["triangles"] = static_cast<double>(render.stats().triangles);
    state.counters["renderers"] = static_cast<double>(render.stats().renderersDrawn);
}
BENCHMARK(BM_DuelRenderedFrame)->Arg(0)->Arg(3)->Arg(13)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
