/*
 * Turns debug primitives given in world units into calls on the render context's hairline and
 * shape builder, under an identity transform. Widths are passed on in pixels, all taken from the
 * shared width_, so a width change affects only later primitives. Each primitive handed on raises
 * count_ by one; outlines with too few points return before that and are not counted.
 */
#include "engine/render/debug_draw_sink.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/render/render_context.h"

namespace engine {

void DebugDrawSink::line(Vec2 a, Vec2 b, Color color) {
    ctx_.hairline(a, b, width_, color);
    ++count_;
}

void DebugDrawSink::circle(Vec2 centre, float radius, Color color) {
    // The fill is fully transparent, so only the outline centred on the radius shows.
    ShapeStyle style = ShapeStyle::solid(Color::clear());
    style.outline = {color, width_, WidthUnits::Pixels, OutlinePlacement::Centered};
    ctx_.shapes().circle(Affine2::identity(), centre, radius, style);
    ++count_;
}

void DebugDrawSink::solidCircle(Vec2 centre, float radius, Color fill, Color outline) {
    ShapeStyle style = ShapeStyle::solid(fill);
    style.outline = {outline, width_, WidthUnits::Pixels, OutlinePlacement::Centered};
    ctx_.shapes().circle(Affine2::identity(), centre, radius, style);
    ++count_;
}

void DebugDrawSink::polygon(const Vec2* points, int count, Color color) {
    if (count < 2) return;
    LineStyle style;
    style.startWidth = style.endWidth = width_;
    style.startColor = style.endColor = color;
    // Two points make a single open segment; closing it would run the same segment back again.
    style.loop = count > 2;
    ctx_.shapes().lineStrip(Affine2::identity(), std::span<const Vec2>(points, static_cast<std::size_t>(count)), style);
    ++count_;
}

void DebugDrawSink::solidPolygon(const Vec2* points, int count, Color fill, Color outline) {
    if (count < 3) return;
    ShapeStyle style = ShapeStyle::solid(fill);
    style.outline = {outline, width_, WidthUnits::Pixels, OutlinePlacement::Centered};
    ctx_.shapes().polygon(Affine2::identity(), std::span<const Vec2>(points, static_cast<std::size_t>(count)), style);
    ++count_;
}

void DebugDrawSink::point(Vec2 p, float pixels, Color color) {
    // Converts a pixel size to world units: 8 pixels at 80 pixels per unit gives r = 0.05, a
    // square 0.1 units wide. The lower bound keeps the division finite when the scale is zero.
    const float r = pixels * 0.5f / std::max(ctx_.pixelsPerUnit(), 1e-4f);
    ctx_.shapes().rect(Affine2::identity(), p, {2 * r, 2 * r}, ShapeStyle::solid(color));
    ++count_;
}

}  // namespace engine
