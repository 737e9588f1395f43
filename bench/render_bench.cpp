/*
 * Measures what drawing one fixed scene costs, in three benchmarks: the complete frame through the
 * SDL backend, a frame with nothing in it, and the geometry building alone on a null backend. The
 * scene is generated once before the timed loop; each iteration then clears the draw list, lets
 * the scene fill it through the shape builder and, in the complete frame, submits it. Allocations
 * are the difference of a global counter around an iteration, averaged over the run.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/render/affine2.h"
#include "engine/render/draw_list.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/shape_atlas.h"
#include "engine/render/shape_builder.h"
#include "engine/render/text_cache.h"

namespace {

using namespace engine;

// A fixed, duel-like picture: 300 outlined shapes spread over the screen, and 20 texts. The mix
// follows a duel: mostly capsules and circles (bodies, heads, particles), boxes and polygons
// (arena, weapons), some interface panels, lines and trails, and a few ring gauges.
struct Scene300 {
    // kind is the case number in draw's switch, and size is the one length from which a shape's
    // dimensions are derived there.
    struct Item {
        int kind;
        Vec2 pos;
        float angle, size;
        Color color;
    };
    std::vector<Item> items;
    std::vector<std::string> texts;

    // The fixed seed gives each benchmark run the same scene, so timings can be compared; changing
    // the order or number of next() calls changes the picture.
    Scene300() {
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, which
            // a float holds exactly.
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        const Color palette[] = {Color::rgb(230, 57, 70), Color::rgb(69, 123, 157), Color::rgb(255, 209, 102),
                                 Color::rgb(6, 214, 160), Color::rgb(155, 93, 229), Color::rgb(240, 240, 240)};
        // 0 circle, 1 box, 2 rounded box, 3 capsule, 4 ellipse, 5 triangle, 6 ring arc, 7 gradient, 8 line
        const int mix[20] = {3, 3, 3, 3, 3, 0, 0, 0, 0, 1, 1, 1, 5, 5, 2, 2, 8, 8, 4, 7};
        for (int i = 0; i < 300; ++i) {
            // Every thirtieth item becomes a ring, 10 in all, in place of what the mix would give:
            // i = 29 replaces a box (mix[9]), i = 59 a gradient (mix[19]). That leaves 40 boxes
            // and 10 gradients of the 45 and 15 in the mix.
            int kind = i % 30 == 29 ? 6 : mix[i % 20];
            // Braced initialisers are evaluated left to right, so the draws go to x, y, angle and
            // size in that order. Sizes run from 10 up to 60.
            items.push_back({kind, {next() * 1280, next() * 720}, next() * 360, 10 + next() * 50, palette[i % 6]});
        }
        for (int i = 0; i < 20; ++i) texts.push_back(i % 4 == 0 ? "Round " + std::to_string(i) + "\nFIGHT!" : "Player " + std::to_string(i));
    }

    void draw(ShapeBuilder& shapes, TextCache* text) const {
        const Color black = Color::black();
        for (const Item& it : items) {
            // The scale stays at 1 and the size goes into the shape's own dimensions, so the
            // outline width of 3 is not scaled along with it.
            Affine2 model = Affine2::trs(it.pos, it.angle, {1, 1});
            ShapeStyle style = ShapeStyle::solid(it.color).withOutline(black, 3);
            float s = it.size;
            switch (it.kind) {
                case 0: shapes.circle(model, {0, 0}, s, style); break;
                case 1: shapes.rect(model, {0, 0}, {s * 2, s}, style); break;
                case 2: shapes.roundedBox(model, {0, 0}, {s * 2, s * 1.2f}, s * 0.3f, style); break;
                case 3: shapes.capsule(model, {0, 0}, {s * 1.5f, 0}, s * 0.3f, style); break;
                case 4: shapes.ellipse(model, {0, 0}, {s, s * 0.6f}, style); break;
                case 5: {
                    const Vec2 tri[3] = {{-s, -s * 0.6f}, {s, -s * 0.6f}, {0, s}};
                    shapes.polygon(model, tri, style);
                    break;
                }
                case 6: shapes.ring(model, {0, 0}, s * 0.6f, s, style, 90, 270); break;
                case 7: shapes.gradientRect(model, {0, 0}, {s * 2, s}, it.color, black, style.outline); break;
                default: {
                    const Vec2 pts[4] = {{0, 0}, {s, s * 0.5f}, {s * 2, 0}, {s * 3, s * 0.4f}};
                    LineStyle line;
                    line.startWidth = 3;
                    line.endWidth = 8;
                    line.startColor = it.color;
                    line.endColor = black;
                    line.roundCaps = true;
                    shapes.lineStrip(model, pts, line);
                }
            }
        }
        // A null cache leaves the texts out, which is how the geometry benchmark runs without one.
        if (!text) return;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The 20 strings all differ, so each needs its own texture; sizes cycle through 18, 26
            // and 34 while the face alternates.
            const TextTexture* t = text->get(texts[i], i % 2 ? FontFace::Bold : FontFace::Regular, 18 + static_cast<int>(i % 3) * 8,
                                             TextAlignment::Center);
            if (t) shapes.text(Affine2::identity(), *t, {64.0f * static_cast<float>(i) + 32, 360}, {0.5f, 0.5f}, Color::white());
        }
    }
};

// Call it after the timed loop: the list then still holds the last frame, so its counts are for
// one frame, while allocations is the sum over the run and is divided by the iterations.
void frameCounters(benchmark::State& state, const DrawList& list, std::size_t allocations) {
    state.counters["vertices"] = static_cast<double>(list.vertexCount());
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
    state.counters["batches"] = static_cast<double>(list.batches().size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// A whole 1280 x 720 frame in the headless OpenGL renderer: tessellation, submission, present,
// and a one-pixel read-back so that the rasteriser's work is inside the measured time.
void BM_Frame300Shapes(benchmark::State& state) {
    SdlRenderOptions options;
    options.headless = true;
    // Declared before the text cache and the atlas, which are built on it, so that it is destroyed
    // after them.
    SdlRenderBackend backend(options);
    TextCache text(backend);
    ShapeAtlas atlas(backend);
    DrawList list;
    ShapeBuilder shapes(list, Affine2::bottomLeftToWindow(720));
    if (state.range(0)) shapes.setAtlas(&atlas);
    Scene300 scene;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    // Nothing warms up before the loop, so what the first iteration allocates is spread over the
    // run: 600 extra allocations in 200 iterations add 3 to the average.
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = gAllocationCount.load();
        list.clear();
        scene.draw(shapes, &text);
        backend.beginFrame(Color::rgb(49, 77, 121));
        backend.submit(list);
        // Read before endFrame, because SDL does not keep the back buffer's contents valid after a
        // present. The pitch of 4 is one row of one 4-byte pixel.
        SDL_RenderReadPixels(backend.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        backend.endFrame();
        text.nextFrame();
        allocations += gAllocationCount.load() - before;
    }
    frameCounters(state, list, allocations);
    state.counters["draw_calls"] = static_cast<double>(backend.drawCallsLastFrame());
    state.SetLabel(backend.rendererName() + (state.range(0) ? ", shape atlas" : ", all tessellated"));
}
// 1: with the shape atlas (how the game draws), 0: every shape tessellated.
BENCHMARK(BM_Frame300Shapes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Clear, one-pixel read-back and present with nothing drawn: the fixed cost of a headless frame.
void BM_EmptyFrame(benchmark::State& state) {
    SdlRenderOptions options;
    options.headless = true;
    SdlRenderBackend backend(options);
    DrawList list;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        backend.beginFrame(Color::rgb(49, 77, 121));
        // The list stays empty, but submitting it keeps the call sequence the same as in the full
        // frame.
        backend.submit(list);
        SDL_RenderReadPixels(backend.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        backend.endFrame();
    }
    state.SetLabel(backend.rendererName());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// The CPU side alone: building the frame's geometry.
void BM_Tessellate300Shapes(benchmark::State& state) {
    NullRenderBackend backend;
    ShapeAtlas atlas(backend);
    DrawList list;
    ShapeBuilder shapes(list, Affine2::bottomLeftToWindow(720));
    if (state.range(0)) shapes.setAtlas(&atlas);
    Scene300 scene;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = gAllocationCount.load();
        list.clear();
        scene.draw(shapes, nullptr);
        // Marks the vertex data as used, so the compiler cannot treat the geometry as an unneeded
        // result.
        benchmark::DoNotOptimize(list.vertices().data());
        allocations += gAllocationCount.load() - before;
    }
    frameCounters(state, list, allocations);
}
BENCHMARK(BM_Tessellate300Shapes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the anonymous namespace.
BENCHMARK_MAIN();
