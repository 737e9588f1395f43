/*
 * Paints anti-aliased white discs side by side, largest first, then a small opaque patch, and
 * uploads them as one texture. The constructor records each disc's radius and uv cell, and
 * levelFor() searches those for the size nearest to what will be drawn. Without a surface,
 * texture_ stays null and levelFor() answers -1.
 */
#include "engine/render/shape_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kPadding = 2;
// The cells are 260, 132, 68, 36, 20 and 12 texels wide, 528 in all, and the tallest is 260; more
// or larger levels need a larger surface.
constexpr int kWidth = 1024, kHeight = 264;
}  // namespace

ShapeAtlas::ShapeAtlas(RenderBackend& backend) : backend_(backend) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::write(std::string("Cannot build the shape atlas: ") + SDL_GetError());
        return;
    }
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    // Transparent white everywhere, so filtering at the disc edges never darkens them.
    for (int y = 0; y < kHeight; ++y) {
        Uint8* row = pixels + y * surface->pitch;
        for (int x = 0; x < kWidth; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255, row[x * 4 + 3] = 0;
    }
    int x0 = 0;
    for (int level = kLevels - 1; level >= 0; --level) {
        int radius = 4 << level;
        int cell = 2 * (radius + kPadding);
        float c = cell * 0.5f;
        for (int y = 0; y < cell; ++y) {
            Uint8* row = pixels + y * surface->pitch;
            for (int x = 0; x < cell; ++x) {
                // Coverage of the texel by the disc: a one-texel ramp centred on the rim.
                float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
                float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
                row[(x0 + x) * 4 + 3] = static_cast<Uint8>(std::lround(coverage * 255.0f));
            }
        }
        discs_[level] = {static_cast<float>(radius), static_cast<float>(kPadding),
                         {static_cast<float>(x0) / kWidth, 0.0f},
                         {static_cast<float>(x0 + cell) / kWidth, static_cast<float>(cell) / kHeight}};
        x0 += cell;
    }
    // The white patch: 4 x 4 opaque texels, sampled at their middle.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels[y * surface->pitch + (x0 + x) * 4 + 3] = 255;
    // Two texels in from the patch's corner, a bilinear sample mixes opaque texels only.
    whiteUv_ = {(x0 + 2.0f) / kWidth, 2.0f / kHeight};
    texture_ = backend_.createTexture(surface);
    SDL_FreeSurface(surface);
}

ShapeAtlas::~ShapeAtlas() {
    if (texture_) backend_.destroyTexture(texture_);
}

int ShapeAtlas::levelFor(float radiusPixels) const {
    if (!texture_) return -1;
    int best = 0;
    float bestScore = 1e30f;
    for (int level = 0; level < kLevels; ++level) {
        // The logarithm makes half and double size equally far: 100 pixels scores 0.25 against 128
        // and 0.45 against 64.
        float score = std::fabs(std::log(std::max(radiusPixels, 0.01f) / discs_[level].radius));
        if (score < bestScore) bestScore = score, best = level;
    }
    // Radii double from level to level, so the nearest is stretched at most 1.41 times, except
    // past the largest: above 128 * 1.45 = 185.6 pixels the answer is -1.
    if (radiusPixels > discs_[best].radius * kMaxMagnification) return -1;
    return best;
}

}  // namespace engine
