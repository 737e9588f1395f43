/*
 * Draws a polyline by converting its stored points to world space and passing them to the shape
 * builder as a line strip, once for the outline if there is one and once for the line itself. The
 * same conversion feeds the bounds and the opaque cover, so all three follow useWorldSpace alike.
 * Stored z values are kept for the caller but play no part in drawing.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_context.h"

namespace engine {

// A negative count empties the line; existing points up to the new count keep their values.
void LineRenderer::setPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::setPosition(int index, Vec3 position) {
    // An index out of range is ignored and does not grow the line; setPositionCount has to make
    // room first.
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::setPositions(const std::vector<Vec2>& points) {
    positions_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) positions_[i] = Vec3{points[i]};
}

Vec2 LineRenderer::toWorld(Vec3 p) const { return useWorldSpace ? p.xy() : transform().transformPoint(p.xy()); }

void LineRenderer::draw(RenderContext& ctx) {
    const int n = positionCount();
    if (n < 2) return;
    // The member buffer is refilled on each draw so that its capacity is reused.
    scratchPoints_.clear();
    for (const Vec3& p : positions_) scratchPoints_.push_back(toWorld(p));
    // Local-space widths follow the larger axis scale, sign ignored: a scale of (2, -3) turns a
    // width of 0.1 into 0.3.
    const float scale = useWorldSpace ? 1.0f
                                      : std::max(std::abs(transform().lossyScale().x), std::abs(transform().lossyScale().y));
    auto tint = [&](Color c) { return Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}; };
    LineStyle style;
    style.units = WidthUnits::World;
    style.loop = loop;
    // A closed loop has no ends to round.
    style.roundCaps = roundCaps && !loop;
    if (outlineWidth > 0) {
        // The outline goes down first and the line covers its middle. A width of 0.1 with an
        // outline of 0.05 gives a strip 0.2 wide, leaving 0.05 visible on either side.
        style.startWidth = startWidth * scale + 2 * outlineWidth;
        style.endWidth = endWidth * scale + 2 * outlineWidth;
        // The line's own alpha is multiplied in so that the outline fades together with it.
        style.startColor = outlineColor.withAlpha(outlineColor.a * startColor.a * color.a);
        style.endColor = outlineColor.withAlpha(outlineColor.a * endColor.a * color.a);
        ctx.shapes().lineStrip(Affine2::identity(), scratchPoints_, style);
    }
    style.startWidth = startWidth * scale;
    style.endWidth = endWidth * scale;
    style.startColor = tint(startColor);
    style.endColor = tint(endColor);
    ctx.shapes().lineStrip(Affine2::identity(), scratchPoints_, style);
}

bool LineRenderer::worldBounds(Vec2& min, Vec2& max) const {
    // With no points the outputs are left untouched, so callers must check the result before using
    // them.
    if (positions_.empty()) return false;
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    for (const Vec3& p : positions_) {
        const Vec2 w = toWorld(p);
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
    // Pads by the full line width, although a straight stretch reaches only half of it to either
    // side.
    float w = std::max(startWidth, endWidth) + 2 * outlineWidth;
    if (!useWorldSpace) w *= std::max(std::abs(transform().lossyScale().x), std::abs(transform().lossyScale().y));
    min -= Vec2{w, w};
    max += Vec2{w, w};
    return true;
}

bool LineRenderer::opaqueCover(Vec2 (&corners)[4]) const {
    if (positionCount() != 2 || loop) return false;
    // Tests the alpha after rounding to 8 bits, as the vertices will carry it: 0.999 becomes 255
    // and passes, 0.99 becomes 252 and fails.
    auto opaque = [&](Color c) { return Rgba8::from(Color{0, 0, 0, c.a * color.a}).a == 255; };
    if (!opaque(startColor) || !opaque(endColor)) return false;
    const Vec2 a = toWorld(positions_[0]), b = toWorld(positions_[1]);
    const Vec2 d = (b - a).normalized();
    // A unit direction has squared length 1, so this rejects coinciding points, which have no
    // direction and cover no band.
    if (d.sqrLength() < 0.5f) return false;
    const float scale = useWorldSpace ? 1.0f
                                      : std::max(std::abs(transform().lossyScale().x), std::abs(transform().lossyScale().y));
    // The outline is drawn first, under the line: the line's own band is what stays opaque.
    const Vec2 n{-d.y, d.x};
    // From (0,0) to (10,0) with width 4 the normal is (0,1), giving corners (0,-2), (10,-2),
    // (10,2) and (0,2), in order around. Round caps are not included.
    const Vec2 ha = n * (0.5f * startWidth * scale), hb = n * (0.5f * endWidth * scale);
    corners[0] = a - ha;
    corners[1] = b - hb;
    corners[2] = b + hb;
    corners[3] = a + ha;
    return true;
}

void LineRenderer::inspect(Inspector& in) {
    Renderer::inspect(in);
    in.field("useWorldSpace", useWorldSpace);
    in.field("loop", loop);
    in.field("startWidth", startWidth);
    in.field("endWidth", endWidth);
    in.field("startColor", startColor);
    in.field("endColor", endColor);
    in.readOnly("positionCount", positionCount());
}

}  // namespace engine
