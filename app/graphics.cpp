/*
 * Owns the drawing backend and switches it from null to SDL on demand. The constructor either
 * makes a null backend or calls pixels(), which builds the SDL chain once and drops the null one.
 * Size queries go to whichever backend is present.
 */
#include "app/graphics.h"

#include "engine/render/null_render_backend.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/text_cache.h"
#include "engine/ui/ui_renderer.h"

namespace app {

Graphics::Graphics(const GraphicsOptions& options) : options_(options) {
    if (options_.headless) null_ = std::make_unique<engine::NullRenderBackend>(engine::PixelSize{options_.width, options_.height});
    else pixels();
}

// Defined here, where the types only forward-declared in the header are complete, as unique_ptr
// needs to delete them.
Graphics::~Graphics() = default;

engine::RenderSystem& Graphics::pixels() {
    if (render_) return *render_;
    engine::SdlRenderOptions ro;
    ro.width = options_.width;
    ro.height = options_.height;
    ro.headless = options_.headless;
    // Made aside and moved in together, so a failure leaves the run on the backend it had.
    auto sdl = std::make_unique<engine::SdlRenderBackend>(ro);
    auto text = std::make_unique<engine::TextCache>(*sdl);
    auto render = std::make_unique<engine::RenderSystem>(*sdl, text.get());
    if (debugProvider_) render->setDebugDrawProvider(debugProvider_);
    ui_ = std::make_unique<engine::UiRenderer>(*render);
    // Moving the pointers leaves the objects in place, so references between them stay valid.
    sdl_ = std::move(sdl);
    text_ = std::move(text);
    render_ = std::move(render);
    // References taken earlier from backend() end here; fetch them again.
    null_.reset();
    return *render_;
}

const engine::RenderBackend& Graphics::backend() const {
    if (sdl_) return *sdl_;
    return *null_;
}

engine::PixelSize Graphics::outputSize() const { return backend().outputSize(); }

engine::PixelSize Graphics::windowSize() const { return sdl_ ? sdl_->windowSize() : null_->outputSize(); }

void Graphics::setDebugDrawProvider(engine::RenderSystem::DebugDrawProvider provider) {
    // Kept so that pixels() can install it later.
    debugProvider_ = std::move(provider);
    if (render_) render_->setDebugDrawProvider(debugProvider_);
}

}  // namespace app
