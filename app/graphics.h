#pragma once
#include <memory>

#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"

namespace engine {
class SdlRenderBackend;
class TextCache;
class UiRenderer;
}  // namespace engine

namespace app {

struct GraphicsOptions {
    int width = 1280, height = 720;  // window size in points
    bool headless = false;
};

// What a run draws through. A windowed run opens its window and renderer at once. A headless run
// starts on a null backend, with no renderer, textures or fonts, and makes them only when a frame
// first needs pixels (a screenshot): most headless runs never draw at all, and the renderer is most
// of their start-up time and memory. Either way the picture comes from the same renderer, text
// cache and interface overlay, made in the same order.
class Graphics {
public:
    // Throws std::runtime_error with SDL's message when a window run cannot open its window.
    explicit Graphics(const GraphicsOptions& options);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The renderer, text cache, render system and interface overlay, made on the first call.
    // Throws std::runtime_error (or engine::DataError for the fonts) when they cannot be made.
    engine::RenderSystem& pixels();
    // Null until pixels() has made it.
    engine::RenderSystem* renderSystem() const { return render_.get(); }
    // The backend in use: the null one until a headless run first draws, then the SDL one.
    const engine::RenderBackend& backend() const;
    // The window (or the headless renderer once made); null while nothing draws.
    engine::SdlRenderBackend* sdl() const { return sdl_.get(); }

    // Drawable size in pixels and window size in points (equal without a window).
    engine::PixelSize outputSize() const;
    engine::PixelSize windowSize() const;

    // Handed to the render system when it is made.
    void setDebugDrawProvider(engine::RenderSystem::DebugDrawProvider provider);

private:
    GraphicsOptions options_;
    engine::RenderSystem::DebugDrawProvider debugProvider_;
    std::unique_ptr<engine::RenderBackend> null_;
    // Destroyed in reverse: the overlay, the render system, the text cache, then the backend.
    std::unique_ptr<engine::SdlRenderBackend> sdl_;
    std::unique_ptr<engine::TextCache> text_;
    std::unique_ptr<engine::RenderSystem> render_;
    std::unique_ptr<engine::UiRenderer> ui_;
};

}  // namespace app
