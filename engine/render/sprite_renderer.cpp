/*
 * Turns a sprite's parts into ShapeBuilder calls and answers questions about the area they cover.
 * draw() builds a matrix from the transform and passes it to drawSprite(), which paints the parts
 * twice: first the outlines of the non-detail parts, then the fills in part order.
 * PartPainter::paint() does one part in one pass, using the sprite's cache to choose between the
 * builder's polygon and ready-made triangles. worldBounds() and opaqueCover() draw nothing, but
 * apply the same scale, flips and rotation, so a change in placement must be made in all of them.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/render/render_context.h"
#include "engine/render/shape_builder.h"

namespace engine {
namespace {

// Channel by channel, alpha included, so white leaves a colour as it is.
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Holds references to the caller's builder, matrix and scratch buffer, so it must not outlive the
// drawSprite() call that makes it.
struct PartPainter {
    ShapeBuilder& shapes;
    const Affine2& model;
    Color tint;
    float pixelsPerLocalUnit;  // outline widths are in the sprite's local units
    std::vector<Vec2>& scratch;

    // `outlineOnly`: the part grown by its outline, all in the outline colour (silhouette pass).
    void paint(const SpritePart& p, const SpriteCache& cache, std::size_t index, bool outlineOnly, bool withOutline) {
        // The part's own offset and rotation apply first, then the sprite's placement.
        Affine2 m = model * Affine2::trs(p.offset, p.rotation, {1, 1});
        Vec2 size = p.size;
        // Gradients run bottom to top in the builder; a quarter turn makes them run left to right.
        const bool turned = p.gradient && p.horizontalGradient && !outlineOnly;
        if (turned) {
            m = m * Affine2::rotation(90.0f);
            // Swapped so that the turned part covers the same area: a 4 by 1 box is built as 1 by
            // 4 and the quarter turn lays it flat again.
            size = {size.y, size.x};
        }
        // An untinted part still takes the tint's alpha, so that a fading renderer fades all of
        // its parts.
        const Color fill = p.tinted ? mul(p.color, tint) : p.color.withAlpha(p.color.a * tint.a);
        const Color fillEnd = p.tinted ? mul(p.colorEnd, tint) : p.colorEnd.withAlpha(p.colorEnd.a * tint.a);
        const Color outline = p.outlineColor.withAlpha(p.outlineColor.a * tint.a);
        const float outlinePx = p.outlineWidth * pixelsPerLocalUnit;

        ShapeStyle style;
        if (outlineOnly) {
            style.fill = outline;
        } else if (p.gradient) {
            style.gradient = true;
            // The builder's gradient is `fill` at the top; a turned part's top is its left.
            style.fill = turned ? fill : fillEnd;
            style.fillBottom = turned ? fillEnd : fill;
        } else {
            style.fill = fill;
        }
        // In the silhouette pass fill and outline share one colour, which makes the part look
        // grown by its outline. In the fill pass only detail parts get here with an outline.
        if ((outlineOnly || withOutline) && outlinePx > 0)
            style.outline = {outline, outlinePx, WidthUnits::Pixels, OutlinePlacement::Outside};
        // The part's own opaque fill comes later over the silhouette's inside (with the same contour
        // unless the fill is turned): only the band the fill leaves uncovered is drawn.
        if (outlineOnly && Rgba8::from(fill).a == 255 && (!p.gradient || (!p.horizontalGradient && Rgba8::from(fillEnd).a == 255)))
            style.insideCovered = true;

        switch (p.shape) {
            case SpriteShape::Rectangle:
            case SpriteShape::Gradient: shapes.rect(m, {}, size, style); break;
            case SpriteShape::RoundedBox: shapes.roundedBox(m, {}, size, p.cornerRadius, style); break;
            // The builder takes radii here, hence half the size.
            case SpriteShape::Circle: shapes.ellipse(m, {}, size * 0.5f, style); break;
            case SpriteShape::Capsule:
                // Uses the swapped size, so a turned capsule still runs along its long side.
                shapes.capsule(m, {}, size, size.x > size.y ? CapsuleDirection::Horizontal : CapsuleDirection::Vertical, style);
                break;
            case SpriteShape::Ring: {
                const float outer = size.x * 0.5f;
                // Also keeps the division by size.x below away from zero.
                if (outer <= 0) break;
                // A ring of unequal sides is a round one squashed in y, band included: size 2 by 1
                // with thickness 0.2 is drawn with radii 0.8 and 1, then halved in height. A band
                // thicker than the radius leaves no hole.
                const Affine2 squash = m * Affine2::scaling({1, size.y / size.x});
                shapes.ring(squash, {}, std::max(0.0f, outer - p.thickness), outer, style);
                break;
            }
            case SpriteShape::Polygon: {
                if (p.points.size() < 3) break;
                std::vector<Vec2> rotatedPts;
                std::span<const Vec2> pts(p.points);
                if (turned) {
                    // Undo the quarter turn on the points so the outline stays where it was.
                    scratch.clear();
                    for (Vec2 v : p.points) scratch.push_back(v.rotated(-90.0f));
                    // A copy, because `pts` must stay valid while `scratch` is filled again with
                    // the triangles below.
                    rotatedPts = scratch;
                    pts = rotatedPts;
                }
                if (cache.convex[index]) {
                    shapes.polygon(m, pts, style);
                    break;
                }
                // Concave: ear-clipped fill, outline as a centred loop half hidden by the fill.
                const auto& tris = cache.triangles[index];
                if (style.outline.width > 0) {
                    LineStyle line;
                    // The line is centred on the contour, so only half of it shows outside: an
                    // outline of 3 needs a line of 6, and the fill hides the inner 3.
                    line.startWidth = line.endWidth = 2 * style.outline.width;
                    line.startColor = line.endColor = outline;
                    line.loop = true;
                    shapes.lineStrip(m, pts, line);
                }
                // The loop is all the silhouette needs; the fill pass covers the inside.
                if (outlineOnly) break;
                scratch.clear();
                // Expands the indices to three points per triangle. They index the part's own
                // point order, which the quarter turn keeps.
                for (int t : tris) scratch.push_back(pts[static_cast<std::size_t>(t)]);
                if (!p.gradient) {
                    shapes.triangles(m, scratch, fill);
                } else {
                    std::vector<Color> colors;
                    colors.reserve(scratch.size());
                    for (Vec2 v : scratch) {
                        const float u = size.y > 0 ? math::clamp01(v.y / size.y + 0.5f) : 0.0f;
                        colors.push_back(Color::lerp(fill, fillEnd, u));
                    }
                    shapes.triangles(m, scratch, colors);
                }
                // A one-pixel soft edge, as the builder gives its own shapes.
                LineStyle edge;
                edge.startWidth = edge.endWidth = 1.0f;
                edge.startColor = edge.endColor = fill;
                edge.loop = true;
                shapes.lineStrip(m, pts, edge);
                break;
            }
        }
    }
};

}  // namespace

void SpriteRenderer::drawSprite(ShapeBuilder& shapes, const Sprite& sprite, const Affine2& model, Color tint, bool flipX,
                                bool flipY, std::vector<Vec2>& scratch) {
    // Fills and outlines are all multiplied by the tint's alpha, so at zero nothing would show.
    if (sprite.empty() || tint.a <= 0) return;
    const SpriteCache& cache = sprite.cache();
    // Flips mirror the whole sprite about its pivot, part offsets included.
    const Affine2 placed = (flipX || flipY) ? model * Affine2::scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f}) : model;
    // Includes the view, so outlines grow and shrink with the zoom. Under uneven scale one mean
    // factor serves all sides.
    const float ppl = (shapes.view() * placed).meanScale();
    PartPainter painter{shapes, placed, tint, ppl, scratch};
    const auto& parts = sprite.parts();
    // Silhouette pass: outlines behind every fill, so a composite reads as one outlined shape.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].outlineWidth > 0 && !parts[i].detail) painter.paint(parts[i], cache, i, true, true);
    // Detail parts skipped the pass above, so they draw their outline here, over the parts before
    // them.
    for (std::size_t i = 0; i < parts.size(); ++i) painter.paint(parts[i], cache, i, false, parts[i].detail);
}

void SpriteRenderer::draw(RenderContext& ctx) {
    const Transform& tf = transform();
    const Vec3 s = tf.lossyScale();
    // The sprite is flat, so only x and y of the scale count. scratch_ is a member so that its
    // memory is reused from frame to frame.
    drawSprite(ctx.shapes(), sprite, Affine2::trs(tf.position().xy(), tf.rotation(), {s.x, s.y}), color, flipX, flipY,
               scratch_);
}

// Returns the upright box around the four transformed corners of the sprite's local bounds. For a
// rotated sprite it is therefore larger than the art. An empty sprite leaves min and max
// untouched.
bool SpriteRenderer::worldBounds(Vec2& min, Vec2& max) const {
    if (sprite.empty()) return false;
    const SpriteCache& c = sprite.cache();
    const Transform& tf = transform();
    const Vec3 ls = tf.lossyScale();
    // A flip is a negative scale, as in drawSprite(). It swaps the sides: local x from -1 to 3
    // becomes 1 to -3, which the min and max below put in order again.
    const Vec2 s{flipX ? -ls.x : ls.x, flipY ? -ls.y : ls.y};
    const float rot = tf.rotation();
    const Vec2 p = tf.position().xy();
    const Vec2 corners[4] = {{c.min.x, c.min.y}, {c.max.x, c.min.y}, {c.max.x, c.max.y}, {c.min.x, c.max.y}};
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    for (Vec2 k : corners) {
        const Vec2 w = p + Vec2{k.x * s.x, k.y * s.y}.rotated(rot);
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
    return true;
}

// The corners are written only when a part qualifies, so they are untouched when this returns
// false. Their order is bottom left, bottom right, top right, top left in the part's own space; a
// single flip reverses the winding.
bool SpriteRenderer::opaqueCover(Vec2 (&corners)[4]) const {
    if (sprite.empty()) return false;
    const Transform& tf = transform();
    const Vec3 ls = tf.lossyScale();
    const Affine2 placed =
        Affine2::trs(tf.position().xy(), tf.rotation(), {flipX ? -ls.x : ls.x, flipY ? -ls.y : ls.y});
    // Tests the colour as it will be drawn, tint included, after rounding to 8 bits: an alpha just
    // below 1 may still count as opaque.
    auto opaque = [&](const SpritePart& p, Color c) {
        return Rgba8::from(p.tinted ? mul(c, color) : c.withAlpha(c.a * color.a)).a == 255;
    };
    float best = 0;
    for (const SpritePart& p : sprite.parts()) {
        // Other shapes leave parts of their box uncovered.
        if (p.shape != SpriteShape::Rectangle && p.shape != SpriteShape::Gradient) continue;
        // A gradient covers only if both of its ends are opaque.
        if (!opaque(p, p.color) || (p.gradient && !opaque(p, p.colorEnd))) continue;
        const Affine2 m = placed * Affine2::trs(p.offset, p.rotation, {1, 1});
        // The area after scaling; a flip makes the determinant negative, hence the absolute value.
        // Parts of zero area never beat `best`.
        const float area = std::fabs(m.determinant() * p.size.x * p.size.y);
        if (area <= best) continue;
        best = area;
        const Vec2 h = p.size * 0.5f;
        corners[0] = m.apply({-h.x, -h.y});
        corners[1] = m.apply({h.x, -h.y});
        corners[2] = m.apply({h.x, h.y});
        corners[3] = m.apply({-h.x, h.y});
    }
    return best > 0;
}

void SpriteRenderer::inspect(Inspector& in) {
    Renderer::inspect(in);
    in.field("flipX", flipX);
    in.field("flipY", flipY);
}

}  // namespace engine
