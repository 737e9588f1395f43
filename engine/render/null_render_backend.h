/*
 * Declares a render backend that needs no window: its output size is whatever it was told, and its
 * state can be read back through accessors. The counters, screenshot requests and textures are all
 * held by the object itself.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

// Draws nothing and counts what it was given, for tests and runs without a renderer.
class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(PixelSize size = {1280, 720});
    ~NullRenderBackend() override;

    void beginFrame(Color clearColor) override;
    void submit(const DrawList& list) override;
    void endFrame() override;
    PixelSize outputSize() const override { return size_; }
    bool screenshot(const std::string& path) override;
    Texture* createTexture(SDL_Surface* surface) override;
    void destroyTexture(Texture* texture) override;

    // Changes only the reported size; the tallies are kept.
    void setOutputSize(PixelSize size) { size_ = size; }

    // Totals since construction, and what the last completed frame held.
    struct Counters {
        std::size_t frames = 0, submits = 0, batches = 0, vertices = 0, triangles = 0;
        std::size_t texturedBatches = 0;
    };
    const Counters& total() const { return total_; }
    // Keeps the previous frame's numbers while a new frame is being filled.
    const Counters& lastFrame() const { return lastFrame_; }
    Color lastClearColor() const { return clear_; }
    bool inFrame() const { return inFrame_; }
    std::size_t liveTextures() const { return textures_.size(); }
    // Does not go down when textures are destroyed, unlike liveTextures, so comparing the two
    // shows how many were released.
    std::size_t texturesCreated() const { return texturesCreated_; }
    const std::vector<std::string>& screenshotRequests() const { return screenshots_; }

private:
    PixelSize size_;
    Counters total_, current_, lastFrame_;
    Color clear_;
    bool inFrame_ = false;
    // Each texture is allocated separately so that the raw pointers handed out stay valid while
    // the vector grows or shrinks; destroyTexture ends their life.
    std::vector<std::unique_ptr<Texture>> textures_;
    std::size_t texturesCreated_ = 0;
    std::vector<std::string> screenshots_;
};

}  // namespace engine
