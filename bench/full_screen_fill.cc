/*
 * Times how long the backend takes to fill its whole output. The quad is recorded once, at
 * construction, from the output size of that moment; each timed frame submits that same list, and
 * the median of a batch is the figure to use.
 */
#include "full_screen_fill.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/render/affine2.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/shape_builder.h"

FullScreenFill::FullScreenFill(engine::SdlRenderBackend& backend) : backend_(backend) {
    const engine::PixelSize px = backend_.outputSize();
    engine::ShapeBuilder shapes(list_, engine::Affine2::identity());
    engine::ShapeStyle flat = engine::ShapeStyle::solid(engine::Color::rgb(96, 140, 200));
    flat.antialias = false;
    const float w = static_cast<float>(px.width), h = static_cast<float>(px.height);
    shapes.rect(engine::Affine2::identity(), {w * 0.5f, h * 0.5f}, {w, h}, flat);
}

double FullScreenFill::frame() {
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    const auto start = std::chrono::steady_clock::now();
    backend_.beginFrame(engine::Color::black());
    backend_.submit(list_);
    // The 4 is the row pitch in bytes, one ARGB8888 pixel.
    SDL_RenderReadPixels(backend_.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    backend_.endFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double FullScreenFill::medianSeconds(int frames) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) times.push_back(frame());
    // Puts only the middle time in its sorted place: index 2 of 5 frames, or the upper of the two
    // middle ones for 4. It takes at least one frame.
    std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
    return times[static_cast<std::size_t>(frames / 2)];
}
