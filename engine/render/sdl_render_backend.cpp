/*
 * Draws draw lists through SDL's renderer and owns the window, the renderer and the textures made
 * from surfaces. beginFrame clears and may enlarge the viewport beyond the window by a guard band
 * that spares clipping; submit then shifts positions and clip rectangles by the same amount, and
 * endFrame takes the band away before presenting. With merging on, submit asks the merger for runs
 * of batches and joins each run into one SDL call. Pixels can be read within an open frame, and a
 * texture handle is looked up in the owned map before it is updated or destroyed.
 */
#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
// The guard-band viewport stays within this size per axis: far inside the viewport limit of any
// OpenGL driver (llvmpipe allows 16384), and wide enough that only geometry lying screens away
// from the window still needs clipping.
constexpr int kMaxViewportExtent = 8192;
}  // namespace

// A batch is handed to SDL as it is stored (positions shifted when there is a guard band).
static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
// The colour pointer is cast, not converted, so the channel offsets have to agree; a layout change
// that breaks this stops the build here.
static_assert(offsetof(Rgba8, r) == offsetof(SDL_Color, r) && offsetof(Rgba8, a) == offsetof(SDL_Color, a));
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

SdlRenderBackend::SdlRenderBackend(const SdlRenderOptions& options) {
    // SDL reads the driver hint while starting video, so it has to be set before the init call.
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        // The text is copied first because the cleanup calls may replace SDL's error. The cleanup
        // is written out since a constructor that throws never gets its destructor run.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window: " + error);
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (options.vsync && !options.headless) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!renderer_) {
        // No GPU driver at all: the software renderer is slow but still shows the game.
        Log::write(std::string("No accelerated renderer (") + SDL_GetError() + "), using software rendering");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create the renderer: " + error);
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) rendererName_ = info.name;
    // Other renderers either clip for free (hardware) or treat viewports differently (software).
    guardAllowed_ = rendererName_ == "opengl";
    // Untextured geometry blends with the draw blend mode: the anti-aliasing fringes need it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures go before the renderer, which would otherwise free them itself and leave these
    // pointers dangling.
    for (auto& [key, texture] : textures_) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->native));
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderBackend::beginFrame(Color clearColor) {
    Rgba8 c = Rgba8::from(clearColor);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    inFrame_ = true;
    drawCalls_ = 0;
    // Applied anew for each frame, since endFrame left the guard at 0; a resized window thus gets
    // a viewport of its new size.
    setFrameViewport(true);
}

void SdlRenderBackend::setFrameViewport(bool extended) {
    int margin = 0;
    PixelSize size = outputSize();
    // A 1280 x 720 output gets (8192 - 1280) / 2 = 3456 pixels on each side, a viewport of 8192 x
    // 7632. An output of 8192 or more on its longer side gets 0, as does a renderer without the
    // guard.
    if (extended && guardAllowed_) margin = std::max(0, (kMaxViewportExtent - std::max(size.width, size.height)) / 2);
    if (margin == guard_) return;
    guard_ = margin;
    if (guard_ == 0) {
        SDL_RenderSetViewport(renderer_, nullptr);
        return;
    }
    // The corner lies guard_ pixels outside the window, so with a guard of 3456 a vertex at x = 10
    // is sent as 3466 and still lands on pixel 10.
    SDL_Rect viewport{-guard_, -guard_, size.width + 2 * guard_, size.height + 2 * guard_};
    SDL_RenderSetViewport(renderer_, &viewport);
}

void SdlRenderBackend::submit(const DrawList& list) {
    const DrawVertex* vertices = list.vertices().data();
    const std::uint32_t* indices = list.indices().data();
    // Positions are relative to the viewport's corner, which lies guard_ pixels outside the window.
    const float* positions = &vertices->position.x;
    // The stride lets one draw call below serve both sources: the stored vertices, or a packed
    // array of x, y pairs when shifted.
    std::size_t positionStride = sizeof(DrawVertex) / sizeof(float);  // in floats
    if (guard_ != 0 && !list.vertices().empty()) {
        const float shift = static_cast<float>(guard_);
        // The list is const and may be submitted again, so shifted positions go to a buffer kept
        // between calls; colours and texture coordinates are still read from the list.
        shifted_.resize(list.vertices().size() * 2);
        for (std::size_t i = 0; i < list.vertices().size(); ++i) {
            shifted_[2 * i] = vertices[i].position.x + shift;
            shifted_[2 * i + 1] = vertices[i].position.y + shift;
        }
        positions = shifted_.data();
        positionStride = 2;
    }
    // These mirror SDL's state on entry: no clip and blending on, as set by beginFrame and the
    // constructor and restored at the end of submit. The loop then calls SDL just where a batch
    // differs from the one before.
    bool clipped = false;
    PixelRect clip;
    bool blending = true;
    const std::vector<DrawBatch>& batches = list.batches();
    if (merging_) merger_.plan(list);
    const std::size_t runCount = merging_ ? merger_.runs().size() : batches.size();
    for (std::size_t r = 0; r < runCount; ++r) {
        const BatchMerger::Run run = merging_ ? merger_.runs()[r] : BatchMerger::Run{static_cast<std::uint32_t>(r), 1};
        auto batchOf = [&](std::uint32_t k) -> const DrawBatch& {
            return batches[merging_ ? merger_.order()[run.first + k] : run.first + k];
        };
        const DrawBatch& batch = batchOf(0);
        if (batch.indexCount == 0) continue;
        // Textures keep their own blend mode; only flat geometry is drawn unblended.
        const bool blend = batch.texture || !batch.opaque;
        if (blend != blending) {
            blending = blend;
            SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        if (batch.clipped != clipped || (clipped && !(batch.clip == clip))) {
            clipped = batch.clipped;
            clip = batch.clip;
            // SDL takes clip rectangles relative to the viewport, so they move by guard_ like the
            // positions.
            SDL_Rect rect{clip.x + guard_, clip.y + guard_, clip.width, clip.height};
            SDL_RenderSetClipRect(renderer_, clipped ? &rect : nullptr);
        }
        // One call over the vertices from the run's first batch to the end of its last, the
        // indices of the later batches moved up by their distance from the first.
        const std::uint32_t* runIndices = indices + batch.firstIndex;
        std::uint32_t vertexCount = batch.vertexCount, indexCount = batch.indexCount;
        if (run.count > 1) {
            runIndices_.clear();
            for (std::uint32_t k = 0; k < run.count; ++k) {
                const DrawBatch& part = batchOf(k);
                // Indices count from their own batch's first vertex. If the run starts at vertex
                // 100 and a part at 160 with 40 vertices, index 3 becomes 63 and the span becomes
                // 100. Parts must come in rising vertex order, since the shift is unsigned and the
                // last part sets the span.
                const std::uint32_t shift = part.firstVertex - batch.firstVertex;
                for (std::uint32_t i = part.firstIndex, end = part.firstIndex + part.indexCount; i < end; ++i)
                    runIndices_.push_back(indices[i] + shift);
                vertexCount = part.firstVertex + part.vertexCount - batch.firstVertex;
            }
            runIndices = runIndices_.data();
            indexCount = static_cast<std::uint32_t>(runIndices_.size());
        }
        const DrawVertex* v = vertices + batch.firstVertex;
        SDL_Texture* texture = batch.texture ? static_cast<SDL_Texture*>(batch.texture->native) : nullptr;
        SDL_RenderGeometryRaw(renderer_, texture, positions + batch.firstVertex * positionStride,
                              static_cast<int>(positionStride * sizeof(float)),
                              reinterpret_cast<const SDL_Color*>(&v->color), sizeof(DrawVertex),
                              texture ? &v->uv.x : nullptr, sizeof(DrawVertex), static_cast<int>(vertexCount),
                              runIndices, static_cast<int>(indexCount), sizeof(std::uint32_t));
        ++drawCalls_;
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    if (!blending) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::endFrame() {
    setFrameViewport(false);
    SDL_RenderPresent(renderer_);
    inFrame_ = false;
    drawCallsLastFrame_ = drawCalls_;
}

PixelSize SdlRenderBackend::outputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

PixelSize SdlRenderBackend::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

bool SdlRenderBackend::readPixels(std::vector<std::uint8_t>& rgb) {
    if (!inFrame_) {
        Log::write("Reading pixels needs an open frame");
        return false;
    }
    const PixelSize size = outputSize();
    // Three bytes per pixel with no row padding: 1280 x 720 needs 2,764,800 bytes, and the pitch
    // passed below must match.
    rgb.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 3);
    // Read the window itself, not the guard-band viewport around it.
    setFrameViewport(false);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), size.width * 3) == 0;
    setFrameViewport(true);
    if (!ok) Log::write(std::string("Reading pixels failed: ") + SDL_GetError());
    return ok;
}

bool SdlRenderBackend::screenshot(const std::string& path) {
    if (!inFrame_) {
        Log::write("Screenshot needs an open frame: " + path);
        return false;
    }
    std::vector<std::uint8_t> rgb;
    if (!readPixels(rgb)) return false;
    const PixelSize size = outputSize();
    // The surface borrows rgb's memory instead of copying it, so rgb has to live until
    // SDL_FreeSurface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), size.width, size.height, 24, size.width * 3,
                                                              SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        Log::write(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    // A full disk shows only when the buffered file is closed: the close must succeed too.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    bool ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    // SDL_RWclose stands first so that && cannot skip it when saving has failed.
    if (out) ok = SDL_RWclose(out) == 0 && ok;
    if (!ok) Log::write("Screenshot failed: " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

Texture* SdlRenderBackend::createTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* native = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!native) {
        Log::write(std::string("Cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    auto texture = std::make_unique<Texture>(Texture{surface->w, surface->h, native});
    Texture* handle = texture.get();
    // The map owns the Texture; moving the unique_ptr leaves the object where it is, so the handle
    // stays valid.
    textures_.emplace(handle, std::move(texture));
    return handle;
}

bool SdlRenderBackend::updateTexture(Texture* texture, const PixelRect& area, SDL_Surface* source) {
    // An unknown handle is refused before it is dereferenced.
    if (!texture || !source || textures_.find(texture) == textures_.end()) return false;
    if (area.width <= 0 || area.height <= 0) return true;
    if (area.x < 0 || area.y < 0 || area.x + area.width > source->w || area.y + area.height > source->h) return false;
    auto* native = static_cast<SDL_Texture*>(texture->native);
    Uint32 format = 0;
    if (SDL_QueryTexture(native, &format, nullptr, nullptr, nullptr) != 0) return false;
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    int result = 0;
    if (format == source->format->format) {
        // With a pitch of 4096 and 4 bytes per pixel, area (10, 4) starts at byte 4 * 4096 + 10 *
        // 4 = 16424. The source's full pitch is passed on, so each row steps across the whole
        // surface.
        const auto* pixels = static_cast<const Uint8*>(source->pixels) + area.y * source->pitch +
                             area.x * source->format->BytesPerPixel;
        result = SDL_UpdateTexture(native, &rect, pixels, source->pitch);
    } else {
        // SDL_UpdateTexture does not convert, so the rectangle first goes through a small surface
        // in the texture's own format.
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, area.width, area.height, 32, format);
        if (!part) return false;
        SDL_Rect from = rect;
        SDL_BlendMode mode;
        SDL_GetSurfaceBlendMode(source, &mode);
        // With blending on, the blit would weaken the colours by their alpha against the empty
        // surface instead of copying them. The source belongs to the caller, so its mode is
        // restored after.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        result = SDL_BlitSurface(source, &from, part, nullptr);
        SDL_SetSurfaceBlendMode(source, mode);
        if (result == 0) result = SDL_UpdateTexture(native, &rect, part->pixels, part->pitch);
        SDL_FreeSurface(part);
    }
    if (result != 0) Log::write(std::string("Cannot update a texture: ") + SDL_GetError());
    return result == 0;
}

void SdlRenderBackend::destroyTexture(Texture* texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // native is read before the erase, which frees the Texture. A handle not in the map, null
    // included, has already been ignored above.
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->native));
    textures_.erase(it);
}

}  // namespace engine
