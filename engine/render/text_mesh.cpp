/*
 * Draws a world text as copies of one cached texture, rasterised to match its size on screen.
 * draw() derives the pixel size from em size, object scale and zoom, fetches the texture through
 * the cache, then submits shadow, outline and glyphs in that order so that later copies cover
 * earlier ones. It also records the block's world size, which worldBounds() needs, so there are no
 * bounds until a first draw has succeeded.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_context.h"

namespace engine {

int TextMesh::rasterSize(float pixelsPerUnit) const {
    const Vec3 ls = transform().lossyScale();
    // The geometric mean turns an uneven scale into one raster size: 4 by 1 gives 2. A zero on
    // either axis gives 0, and nothing is drawn.
    const float scale = std::sqrt(std::abs(ls.x * ls.y));
    if (scale <= 0) return 0;
    // Rasterised at the on-screen size, the object's scale included.
    return std::clamp(static_cast<int>(std::lround(emSize() * scale * pixelsPerUnit)), 1, 512);
}

const TextTexture* TextMesh::texture(TextCache& cache, float pixelsPerUnit) const {
    const int px = rasterSize(pixelsPerUnit);
    if (px <= 0 || text.empty()) return nullptr;
    return cache.get(text, bold ? FontFace::Bold : FontFace::Regular, px, alignment);
}

void TextMesh::draw(RenderContext& ctx) {
    TextCache* cache = ctx.textCache();
    if (!cache || text.empty() || color.a <= 0) return;
    const Transform& tf = transform();
    const Vec3 ls = tf.lossyScale();
    // Must match the mean in rasterSize(): a scale of 4 by 1 is rasterised at 2, and the model
    // stretches it by 2 and 0.5. texture() returns null for a zero scale, so the divisions below
    // never see one.
    const float scale = std::sqrt(std::abs(ls.x * ls.y));
    const float ppu = ctx.pixelsPerUnit();
    const TextTexture* tt = texture(*cache, ppu);
    if (!tt || !tt->texture) return;
    const int px = rasterSize(ppu);
    // One texel per pixel keeps the glyphs sharp; the em is off by under half a pixel at most.
    const float unitsPerPixel = 1.0f / ppu;
    // Object scale is already in these pixels: 80 pixels at 40 per unit make 2 world units.
    lastSize_ = {static_cast<float>(tt->width) * unitsPerPixel, static_cast<float>(tt->height) * unitsPerPixel};
    // The scale is in the raster size already; only its sign (mirroring) and aspect stay here.
    const Affine2 model = Affine2::trs(tf.position().xy(), tf.rotation(), {ls.x / scale, ls.y / scale});
    const Vec2 pivot = ShapeBuilder::pivotOf(anchor);
    ShapeBuilder& shapes = ctx.shapes();
    // Taken from the rounded, clamped pixel size rather than emSize(), so shadow and outline
    // offsets stay in proportion to the glyphs drawn.
    const float em = static_cast<float>(px) * unitsPerPixel;
    if ((shadowOffset.x != 0 || shadowOffset.y != 0) && shadowColor.a > 0)
        shapes.text(model, *tt, shadowOffset * em, pivot, shadowColor.withAlpha(shadowColor.a * color.a), unitsPerPixel);
    if (outlineWidth > 0 && outlineColor.a > 0) {
        const float w = outlineWidth * em;
        // w * ppu is the outline width in pixels. An em of 40 pixels with outlineWidth 0.08 gives
        // 3.2, so 16 copies go round at 22.5 degree steps; thin outlines make do with 8.
        const int taps = w * ppu > 2.5f ? 16 : 8;
        const Color oc = outlineColor.withAlpha(outlineColor.a * color.a);
        for (int i = 0; i < taps; ++i) {
            const Vec2 off = Vec2{w, 0}.rotated(360.0f * static_cast<float>(i) / static_cast<float>(taps));
            shapes.text(model, *tt, off, pivot, oc, unitsPerPixel);
        }
    }
    shapes.text(model, *tt, {}, pivot, color, unitsPerPixel);
}

bool TextMesh::worldBounds(Vec2& min, Vec2& max) const {
    if (lastSize_.x <= 0) return false;  // not measured yet: always drawn
    const Vec2 pivot = ShapeBuilder::pivotOf(anchor);
    const Vec2 p = transform().position().xy();
    const float rot = transform().rotation();
    const Vec2 lo{-pivot.x * lastSize_.x, -pivot.y * lastSize_.y};
    const Vec2 hi = lo + lastSize_;
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    // Outline and shadow reach past the block, so their em shares are added up and scaled to world
    // units: 0.08 plus a shadow offset of 0.1 pads an em of 1 by 0.18.
    const float pad = (outlineWidth + std::max(std::abs(shadowOffset.x), std::abs(shadowOffset.y))) * emSize() *
                      std::sqrt(std::abs(transform().lossyScale().x * transform().lossyScale().y));
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    for (Vec2 c : corners) {
        const Vec2 w = p + c.rotated(rot);
        min = {std::min(min.x, w.x - pad), std::min(min.y, w.y - pad)};
        max = {std::max(max.x, w.x + pad), std::max(max.y, w.y + pad)};
    }
    return true;
}

void TextMesh::inspect(Inspector& in) {
    Renderer::inspect(in);
    in.field("text", text);
    in.field("characterSize", characterSize);
    in.field("fontSize", fontSize);
    in.field("anchor", anchor);
    in.field("alignment", alignment);
    in.field("bold", bold);
}

}  // namespace engine
