/*
 * Stands in for a renderer by tallying submitted draw lists and handing out textures that carry
 * only a size. beginFrame starts a fresh tally, submit adds to it and to the running total, and
 * endFrame publishes it as the last frame.
 */
#include "engine/render/null_render_backend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

NullRenderBackend::NullRenderBackend(PixelSize size) : size_(size) {}

NullRenderBackend::~NullRenderBackend() = default;

void NullRenderBackend::beginFrame(Color clearColor) {
    clear_ = clearColor;
    current_ = {};
    // Set here so that the published tally reads as one frame; the total counts frames in
    // endFrame.
    current_.frames = 1;
    inFrame_ = true;
}

void NullRenderBackend::submit(const DrawList& list) {
    Counters c;
    c.submits = 1;
    c.batches = list.batches().size();
    c.vertices = list.vertexCount();
    c.triangles = list.triangleCount();
    c.texturedBatches = static_cast<std::size_t>(std::count_if(
        list.batches().begin(), list.batches().end(), [](const DrawBatch& b) { return b.texture != nullptr; }));
    // Not tied to an open frame: a list submitted outside one still enters the total, while the
    // next beginFrame wipes it from current_.
    for (Counters* into : {&current_, &total_}) {
        into->submits += c.submits;
        into->batches += c.batches;
        into->vertices += c.vertices;
        into->triangles += c.triangles;
        into->texturedBatches += c.texturedBatches;
    }
}

void NullRenderBackend::endFrame() {
    // An endFrame without a matching beginFrame must not count a frame.
    if (!inFrame_) return;
    inFrame_ = false;
    ++total_.frames;
    lastFrame_ = current_;
}

bool NullRenderBackend::screenshot(const std::string& path) {
    screenshots_.push_back(path);
    Log::write("Screenshot skipped, nothing is drawn without a renderer: " + path);
    return false;
}

Texture* NullRenderBackend::createTexture(SDL_Surface* surface) {
    // A null surface yields no texture and is not counted as created.
    if (!surface) return nullptr;
    auto texture = std::make_unique<Texture>();
    texture->width = surface->w;
    texture->height = surface->h;
    textures_.push_back(std::move(texture));
    ++texturesCreated_;
    return textures_.back().get();
}

void NullRenderBackend::destroyTexture(Texture* texture) {
    auto it = std::find_if(textures_.begin(), textures_.end(), [&](const auto& t) { return t.get() == texture; });
    // Null or unknown pointers match nothing and are ignored.
    if (it != textures_.end()) textures_.erase(it);
}

}  // namespace engine
