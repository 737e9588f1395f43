// The real fight, frame by frame, as the headless game runs it: the rounds keep going (a finished
// round is followed by NEXT ROUND and the countdown, both outside the timed frames), and the Box2D
// step is timed inside those same frames.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <vector>

#include "alloc_counter.h"
#include "duel_run.h"
#include "full_screen_fill.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/text_cache.h"
#include "engine/ui/ui_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double>& values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Runs the timed loop over fighting frames only; `draw`, when given, runs inside each timed frame
// after the game's frame. With `fill`, a full-screen fill frame is timed between every few
// frames (outside the timed frames) and the frames are also given in screens of fill.
void timeFights(benchmark::State& state, DuelRun& run, const std::function<void()>& draw = {},
                FullScreenFill* fill = nullptr) {
    if (!run.toNextFight()) {
        state.SkipWithError("the first round's countdown never released the fighters");
        return;
    }
    const long roundsBefore = run.roundsStarted();
    double frameSeconds = 0, box2dSeconds = 0, gameSeconds = 0, drawSeconds = 0;
    std::size_t allocations = 0;
    long frames = 0, inRound = 0;
    constexpr long kFillEvery = 4;
    std::vector<double> frameTimes, drawTimes, fillTimes;
    if (fill) {
        frameTimes.reserve(1 << 16);
        drawTimes.reserve(1 << 16);
        fillTimes.reserve(1 << 14);
    }
    for (auto _ : state) {
        if (!run.fighting() && !run.toNextFight()) {
            state.SkipWithError("a round ended and the next one never started");
            return;
        }
        inRound += run.inRoundByGame() ? 1 : 0;
        const double box2dBefore = run.box2dSeconds();
        const double gameBefore = DuelRun::gameSeconds();
        const std::size_t allocsBefore = gAllocationCount.load();
        const auto start = Clock::now();
        run.frame();
        const auto framed = Clock::now();
        if (draw) draw();
        const auto end = draw ? Clock::now() : framed;
        allocations += gAllocationCount.load() - allocsBefore;
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        frameSeconds += std::chrono::duration<double>(framed - start).count();
        drawSeconds += std::chrono::duration<double>(end - framed).count();
        box2dSeconds += run.box2dSeconds() - box2dBefore;
        gameSeconds += DuelRun::gameSeconds() - gameBefore;
        ++frames;
        if (fill && frameTimes.size() < frameTimes.capacity()) {
            frameTimes.push_back(seconds);
            drawTimes.push_back(std::chrono::duration<double>(end - framed).count());
            if (frames % kFillEvery == 0) fillTimes.push_back(fill->frame());
        }
    }
    if (frames == 0) return;
    const double n = static_cast<double>(frames);
    state.counters["in_round"] = static_cast<double>(inRound) / n;
    state.counters["rounds"] = static_cast<double>(run.roundsStarted() - roundsBefore);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["box2d_us"] = box2dSeconds / n * 1e6;
    // The game's frame (without any drawing) against the Box2D step inside it.
    state.counters["frame_per_box2d"] = box2dSeconds > 0 ? frameSeconds / box2dSeconds : 0;
    // Game seconds per wall second: the frame as run, and the limit Box2D alone would allow.
    state.counters["x_real_time"] = frameSeconds > 0 ? gameSeconds / frameSeconds : 0;
    state.counters["box2d_x_real_time"] = box2dSeconds > 0 ? gameSeconds / box2dSeconds : 0;
    if (draw) state.counters["draw_ms"] = drawSeconds / n * 1e3;
    if (fill && !fillTimes.empty()) {
        // Medians: a busy machine's stalls move means far more than the typical frame.
        const double fillSeconds = median(fillTimes);
        state.counters["fill_ms"] = fillSeconds * 1e3;
        state.counters["frame_med_ms"] = median(frameTimes) * 1e3;
        state.counters["screens"] = median(frameTimes) / fillSeconds;
        state.counters["draw_screens"] = median(drawTimes) / fillSeconds;
    }
}

// One headless frame of the game on an arena (all 32 arena indices; 21 is the seeded random draw).
void BM_DuelFrame(benchmark::State& state) {
    try {
        DuelRun run(static_cast<int>(state.range(0)));
        timeFights(state, run);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_DuelFrame)->DenseRange(0, 31)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same frame drawn at 1280 x 720 by the headless OpenGL renderer (the world, the fighters,
// the interface); one pixel is read back so llvmpipe's raster threads are waited for.
void BM_DuelRenderedFrame(benchmark::State& state) {
    try {
        DuelRun run(static_cast<int>(state.range(0)));
        engine::SdlRenderBackend backend({1280, 720, true});
        engine::TextCache text(backend);
        engine::RenderSystem render(backend, &text);
        engine::UiRenderer ui(render);
        const auto px = backend.outputSize();
        engine::Camera::setScreen(px.width, px.height, engine::RenderSystem::letterboxArea(px));
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        std::size_t drawCalls = 0;
        auto draw = [&] {
            render.renderScene(run.scene());
            drawCalls = backend.drawCallsLastFrame();
            SDL_RenderReadPixels(backend.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        };
        for (int i = 0; i < 5; ++i) draw();  // textures, text and shape caches filled
        FullScreenFill fill(backend);
        timeFights(state, run, draw, &fill);
        state.counters["triangles"] = static_cast<double>(render.stats().triangles);
        state.counters["renderers"] = static_cast<double>(render.stats().renderersDrawn);
        state.counters["batches"] = static_cast<double>(render.stats().batches);
        state.counters["draw_calls"] = static_cast<double>(drawCalls);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_DuelRenderedFrame)
    ->Arg(0)->Arg(3)->Arg(5)->Arg(6)->Arg(7)->Arg(9)->Arg(13)->Arg(19)->Arg(22)->Arg(23)->Arg(26)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The yardstick of the rendered frames: one full screen of flat colour in the same renderer.
void BM_FullScreenFill(benchmark::State& state) {
    engine::SdlRenderBackend backend({1280, 720, true});
    FullScreenFill fill(backend);
    for (auto _ : state) state.SetIterationTime(fill.frame());
}
BENCHMARK(BM_FullScreenFill)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
