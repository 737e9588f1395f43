#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_mesh.h"

namespace {

using namespace engine;

// A full scene frame through the components: 300 outlined sprites of every common shape and 20
// text meshes, sorted, culled and drawn by the render system at 1280 x 720 headless (OpenGL
// renderer on the offscreen driver), present included, and a one-pixel read-back so that the
// rasteriser's work (llvmpipe runs it on its own threads) is inside the measured time.
void buildScene(Engine& eng) {
    GameObject& camObject = eng.scene().createObject("Main Camera");
    camObject.addComponent<Camera>().orthographicSize = 5.4f;
    const Color palette[] = {Color::rgb(64, 150, 255), Color::rgb(240, 76, 84), Color::rgb(118, 204, 92),
                             Color::rgb(255, 204, 48), Color::rgb(214, 150, 84)};
    for (int i = 0; i < 300; ++i) {
        Sprite s;
        switch (i % 5) {
            case 0: s = Sprite::rectangle({0.7f, 0.5f}); break;
            case 1: s = Sprite::roundedBox({0.8f, 0.6f}, 0.15f); break;
            case 2: s = Sprite::circle(0.6f); break;
            case 3: s = Sprite::capsule({0.3f, 0.9f}); break;
            case 4: s = Sprite::regularPolygon(6, 0.7f); break;
        }
        s.outlined(0.05f);
        GameObject& o = eng.scene().createObject("Shape");
        o.transform().setPosition(Vec2{-9.0f + 0.9f * static_cast<float>(i % 20), -5.0f + 0.7f * static_cast<float>(i / 20)});
        o.transform().setRotation(static_cast<float>(i * 7 % 90));
        auto& r = o.addComponent<SpriteRenderer>(s);
        r.color = palette[i % 5];
        r.sortingOrder = i % 7;
    }
    for (int i = 0; i < 20; ++i) {
        GameObject& o = eng.scene().createObject("Label");
        o.transform().setPosition(Vec2{-7.0f + 3.5f * static_cast<float>(i % 5), -4.0f + 2.0f * static_cast<float>(i / 5)});
        auto& t = o.addComponent<TextMesh>("Score " + std::to_string(i * 100));
        t.characterSize = 0.4f;
        t.bold = i % 2 == 0;
        t.outlineWidth = i % 4 == 0 ? 0.08f : 0.0f;
    }
}

void BM_Frame300SpritesScene(benchmark::State& state) {
    Engine eng;
    SdlRenderBackend backend({1280, 720, true});
    TextCache text(backend);
    RenderSystem render(backend, &text);
    buildScene(eng);
    for (int i = 0; i < 5; ++i) render.renderScene(eng.scene());  // warm the text cache and buffers
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = gAllocationCount.load();
        render.renderScene(eng.scene());
        allocations += gAllocationCount.load() - before;  // ours, not the driver's read-back
        SDL_RenderReadPixels(backend.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(render.stats().triangles);
    state.counters["batches"] = static_cast<double>(render.stats().batches);
}
BENCHMARK(BM_Frame300SpritesScene)->Unit(benchmark::kMillisecond);

// The CPU side alone: collecting, sorting, culling and tessellating the same scene into the
// frame's draw list (the null backend takes it), without text.
void BM_Build300SpritesScene(benchmark::State& state) {
    Engine eng;
    NullRenderBackend backend({1280, 720});
    RenderSystem render(backend);
    buildScene(eng);
    for (int i = 0; i < 5; ++i) render.renderScene(eng.scene());
    const std::size_t allocsBefore = gAllocationCount.load();
    for (auto _ : state) render.renderScene(eng.scene());
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocationCount.load() - allocsBefore) / static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(render.stats().triangles);
}
BENCHMARK(BM_Build300SpritesScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
