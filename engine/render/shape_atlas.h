#pragma once
#include "engine/core/math.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture.h"

namespace engine {

// One texture holding anti-aliased white discs at a few radii plus a solid white patch. With it,
// ShapeBuilder draws circles, capsules and rounded boxes as a handful of textured quads whose
// soft edge comes from the texture. The software rasteriser pays per triangle, so this is what
// keeps a busy frame cheap. Flat geometry is drawn untextured (cheaper per pixel); the white
// patch is for callers that need flat colour inside a textured batch. Destroy the atlas before
// its backend.
class ShapeAtlas {
public:
    static constexpr int kLevels = 6;  // disc radii 4, 8, ..., 128 texels

    explicit ShapeAtlas(RenderBackend& backend);
    ~ShapeAtlas();
    ShapeAtlas(const ShapeAtlas&) = delete;
    ShapeAtlas& operator=(const ShapeAtlas&) = delete;

    const Texture* texture() const { return texture_; }
    bool valid() const { return texture_ != nullptr; }
    // A uv inside the solid white patch, for untextured geometry.
    Vec2 whiteUv() const { return whiteUv_; }

    struct Disc {
        float radius;     // texels
        float padding;    // texels of transparent border around the disc inside its cell
        Vec2 uvMin, uvMax;  // the cell
        Vec2 uvCenter() const { return (uvMin + uvMax) * 0.5f; }
    };
    const Disc& disc(int level) const { return discs_[level]; }
    // The level whose radius is nearest (in ratio) to a disc of this many pixels, or -1 when the
    // disc is too large for the atlas to draw sharply.
    int levelFor(float radiusPixels) const;

    static constexpr float kMaxMagnification = 1.45f;

private:
    RenderBackend& backend_;
    Texture* texture_ = nullptr;
    Disc discs_[kLevels];
    Vec2 whiteUv_;
};

}  // namespace engine
