#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

struct SDL_Surface;

namespace engine {

struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// Where a frame's geometry goes. A frame is beginFrame, any number of submits, endFrame.
// Textures made here stay valid until destroyTexture or the backend's end; whoever holds
// textures (the text cache) must be destroyed before the backend.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Clears the whole output (letterbox bars included) and opens a frame.
    virtual void beginFrame(Color clearColor) = 0;
    // Draws the list's batches in order, on top of what was drawn this frame.
    virtual void submit(const DrawList& list) = 0;
    // Shows the frame.
    virtual void endFrame() = 0;
    // Drawable size in pixels (larger than the window's size in points on high-density screens).
    virtual PixelSize outputSize() const = 0;
    // Writes what this frame has drawn so far as a PNG. Call it inside a frame, after the
    // submits and before endFrame. False (with a log line) when it cannot.
    virtual bool screenshot(const std::string& path) = 0;

    // A texture with the surface's pixels (straight alpha, linear filtering); nullptr on failure.
    virtual Texture* createTexture(SDL_Surface* surface) = 0;
    virtual void destroyTexture(Texture* texture) = 0;
    // Overwrites one rectangle of a texture with the same rectangle of the surface. False when the
    // backend cannot (the caller then makes a new texture).
    virtual bool updateTexture(Texture* /*texture*/, const PixelRect& /*area*/, SDL_Surface* /*source*/) { return false; }
    // Batches of one state drawn in fewer calls where no pixel's drawing order changes (on by
    // default where the backend does it; off draws batch by batch, for comparisons).
    virtual void setBatchMerging(bool /*on*/) {}
};

}  // namespace engine
