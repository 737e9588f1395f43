#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/batch_merger.h"
#include "engine/render/render_backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct SdlRenderOptions {
    int width = 1280, height = 720;  // window size in points
    bool headless = false;           // SDL "offscreen" video driver: nothing shown, no display needed
    bool vsync = true;               // ignored when headless (a headless run goes as fast as it can)
    std::string title = "Flailfall";
};

// The SDL window and its default (accelerated) renderer. Geometry goes through
// SDL_RenderGeometryRaw, one call per run of batches (BatchMerger; one per batch with merging off).
//
// With the OpenGL renderer a frame is drawn through a viewport that reaches far beyond the
// window on every side (the "guard band"): Mesa's software pipeline (llvmpipe) sends every draw
// call with a single vertex outside the viewport down its slow clipping path, which cost more than
// all the rest of a busy frame's CPU work. Geometry is shifted into that viewport on submission and
// the window shows exactly the same pixels.
class SdlRenderBackend : public RenderBackend {
public:
    // Throws std::runtime_error with SDL's message when the window or renderer cannot be made.
    explicit SdlRenderBackend(const SdlRenderOptions& options = {});
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void beginFrame(Color clearColor) override;
    void submit(const DrawList& list) override;
    void endFrame() override;
    PixelSize outputSize() const override;
    bool screenshot(const std::string& path) override;
    // What this frame has drawn so far, 3 bytes (RGB) per pixel, rows from the top; call it where
    // screenshot() may be called. False (logged) when it cannot.
    bool readPixels(std::vector<std::uint8_t>& rgb);
    Texture* createTexture(SDL_Surface* surface) override;
    void destroyTexture(Texture* texture) override;
    // Overwrites the rectangle `area` of a texture made here with the same rectangle of `source`
    // (a surface as large as the texture); false (logged) when it cannot. Geometry already
    // submitted this frame is drawn with the old pixels.
    bool updateTexture(Texture* texture, const PixelRect& area, SDL_Surface* source) override;
    void setBatchMerging(bool on) override { merging_ = on; }

    // Window size in points (what mouse coordinates use); outputSize() is in pixels.
    PixelSize windowSize() const;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const std::string& rendererName() const { return rendererName_; }
    std::size_t drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // Pixels the frame's viewport reaches beyond each edge of the output (0: no guard band).
    int guardBand() const { return guard_; }

private:
    void setFrameViewport(bool extended);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    std::unordered_map<Texture*, std::unique_ptr<Texture>> textures_;
    std::vector<float> shifted_;  // positions moved into the guard-band viewport, reused
    BatchMerger merger_;
    std::vector<std::uint32_t> runIndices_;  // a run's indices counted from its first batch's vertex
    bool merging_ = true;
    bool guardAllowed_ = false;
    int guard_ = 0;
    bool inFrame_ = false;
    std::size_t drawCalls_ = 0, drawCallsLastFrame_ = 0;
};

}  // namespace engine
