/*
 * Builds sprites out of shaped parts and derives from them what drawing needs. The factories fill
 * a SpritePart and hand it to the constructor, which goes through add(). add(), outlined() and
 * part() raise the version and mark the cache stale, and cache() rebuilds it on the next request.
 * There isConvex() picks out the concave polygons, which are put in counter-clockwise order and
 * cut up by triangulate().
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shoelace sum over the closed outline: positive for counter-clockwise points, negative for
// clockwise ones. The square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float signedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) a += Vec2::cross(pts[i], pts[(i + 1) % n]);
    return a * 0.5f;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so triangulate() refuses
// an ear that another corner touches.
bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Vec2::cross(b - a, p - a), d2 = Vec2::cross(c - b, p - b), d3 = Vec2::cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; indices are relative to `base`.
void triangulate(const std::vector<Vec2>& pts, int base, std::vector<int>& indices) {
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    std::vector<int> idx(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) idx[static_cast<std::size_t>(i)] = i;
    int guard = 0;
    // Each round cuts off one corner, so n corners take at most n - 3 rounds; the guard is only a
    // backstop.
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        const std::size_t m = idx.size();
        for (std::size_t i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Vec2 a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
                       c = pts[static_cast<std::size_t>(ic)];
            if (Vec2::cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
            bool inside = false;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (pointInTriangle(pts[static_cast<std::size_t>(j)], a, b, c)) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            // Previous, ear, next keeps the triangle counter-clockwise like the polygon.
            indices.insert(indices.end(), {base + ia, base + ib, base + ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate input: fan the rest rather than lose it
    }
    // Normally three corners are left and this adds the last triangle: a pentagon gives two ears
    // and this one, three in all.
    for (std::size_t i = 1; i + 1 < idx.size(); ++i) indices.insert(indices.end(), {base + idx[0], base + idx[i], base + idx[i + 1]});
}

// Convex means that all turns have the same sign, so either winding passes. Turns close to zero
// are skipped, which lets points lie along a straight edge.
bool isConvex(const std::vector<Vec2>& pts) {
    const std::size_t n = pts.size();
    if (n < 3) return false;
    float sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float c = Vec2::cross(pts[(i + 1) % n] - pts[i], pts[(i + 2) % n] - pts[(i + 1) % n]);
        if (std::abs(c) < 1e-9f) continue;
        if (sign == 0) sign = c;
        else if ((c > 0) != (sign > 0)) return false;
    }
    return true;
}

// The one-part sprites: a shape, its size and colour; the factories add what their shape needs.
SpritePart basicPart(SpriteShape shape, Vec2 size, Color color) {
    SpritePart p;
    p.shape = shape;
    p.size = size;
    p.color = color;
    return p;
}

}  // namespace

Sprite Sprite::rectangle(Vec2 size, Color color) { return Sprite(basicPart(SpriteShape::Rectangle, size, color)); }

Sprite Sprite::roundedBox(Vec2 size, float radius, Color color) {
    SpritePart p = basicPart(SpriteShape::RoundedBox, size, color);
    p.cornerRadius = radius;
    return Sprite(std::move(p));
}

Sprite Sprite::circle(float diameter, Color color) { return ellipse({diameter, diameter}, color); }

Sprite Sprite::ellipse(Vec2 size, Color color) { return Sprite(basicPart(SpriteShape::Circle, size, color)); }

Sprite Sprite::capsule(Vec2 size, Color color) { return Sprite(basicPart(SpriteShape::Capsule, size, color)); }

Sprite Sprite::polygon(std::vector<Vec2> points, Color color) {
    SpritePart p;
    p.shape = SpriteShape::Polygon;
    // Starts inside out so that the first point sets both corners.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 v : points) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    // Without points the inside-out box would give a huge negative size.
    p.size = points.empty() ? Vec2{} : hi - lo;
    p.points = std::move(points);
    p.color = color;
    return Sprite(std::move(p));
}

Sprite Sprite::regularPolygon(int sides, float diameter, Color color, float rotation) {
    std::vector<Vec2> pts;
    sides = std::max(3, sides);
    // The first corner is straight above the centre before `rotation` is applied; fewer than 3
    // sides are raised to 3.
    for (int i = 0; i < sides; ++i)
        pts.push_back(Vec2{0, diameter * 0.5f}.rotated(rotation + 360.0f * static_cast<float>(i) / static_cast<float>(sides)));
    return polygon(std::move(pts), color);
}

Sprite Sprite::star(int points, float outerDiameter, float innerDiameter, Color color) {
    std::vector<Vec2> pts;
    points = std::max(3, points);
    // Tips and notches alternate, half a tip's angle apart: 5 points give 10 corners at steps of
    // 36 degrees, the even ones on the outer circle.
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0 ? outerDiameter : innerDiameter) * 0.5f;
        pts.push_back(Vec2{0, r}.rotated(180.0f * static_cast<float>(i) / static_cast<float>(points)));
    }
    return polygon(std::move(pts), color);
}

Sprite Sprite::ring(float diameter, float thickness, Color color) {
    SpritePart p = basicPart(SpriteShape::Ring, {diameter, diameter}, color);
    p.thickness = thickness;
    return Sprite(std::move(p));
}

Sprite Sprite::gradient(Vec2 size, Color bottom, Color top) {
    SpritePart p = basicPart(SpriteShape::Gradient, size, bottom);
    p.gradient = true;
    p.colorEnd = top;
    return Sprite(std::move(p));
}

Sprite& Sprite::add(SpritePart part) {
    // The renderer decides by the flag, not by the shape, so a gradient part added by hand needs
    // it set too.
    if (part.shape == SpriteShape::Gradient) part.gradient = true;
    parts_.push_back(std::move(part));
    dirty_ = true;
    ++version_;
    return *this;
}

Sprite& Sprite::outlined(float width, Color color) {
    for (auto& p : parts_) {
        p.outlineWidth = width;
        p.outlineColor = color;
    }
    dirty_ = true;
    ++version_;
    return *this;
}

// The cache is marked stale when the reference is handed out, not when it is written through.
// After a call to cache(), ask for the part again before changing it further.
SpritePart& Sprite::part(std::size_t i) {
    dirty_ = true;
    ++version_;
    return parts_.at(i);
}

const SpriteCache& Sprite::cache() const {
    if (!dirty_) return cache_;
    // Parts that are not concave polygons keep these defaults: no triangles, and convex. Both
    // lists stay as long as parts_, since the renderer indexes them by part.
    cache_.triangles.assign(parts_.size(), {});
    cache_.convex.assign(parts_.size(), true);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const SpritePart& p = parts_[i];
        if (p.shape == SpriteShape::Polygon && p.points.size() >= 3 && !isConvex(p.points)) {
            std::vector<Vec2> pts = p.points;
            const bool reversed = signedArea(pts) < 0;
            // Index t in the reversed copy is point size - 1 - t of the part: with 5 points, 0
            // stands for 4. The triangles are mapped back that way below.
            if (reversed) std::reverse(pts.begin(), pts.end());
            std::vector<int> tris;
            triangulate(pts, 0, tris);
            // Back to the part's own point order.
            if (reversed)
                for (int& t : tris) t = static_cast<int>(pts.size()) - 1 - t;
            cache_.triangles[i] = std::move(tris);
            cache_.convex[i] = false;
        }
        // Bounds of the part's box, rotated, grown by its outline.
        const Vec2 h = p.size * 0.5f + Vec2{p.outlineWidth, p.outlineWidth};
        // The half axes are turned and their absolute parts summed. A 2 by 1 part turned 90
        // degrees has half axes (0, 1) and (-0.5, 0), so it reaches 0.5 sideways and 1 up.
        const Vec2 ax = Vec2{h.x, 0}.rotated(p.rotation), ay = Vec2{0, h.y}.rotated(p.rotation);
        const Vec2 ext{std::abs(ax.x) + std::abs(ay.x), std::abs(ax.y) + std::abs(ay.y)};
        Vec2 c = p.offset;
        if (p.shape == SpriteShape::Polygon && !p.points.empty()) {
            Vec2 plo{1e30f, 1e30f}, phi{-1e30f, -1e30f};
            for (Vec2 v : p.points) {
                plo = {std::min(plo.x, v.x), std::min(plo.y, v.y)};
                phi = {std::max(phi.x, v.x), std::max(phi.y, v.y)};
            }
            // Polygon points need not be centred on the part's origin, so the box moves to their
            // middle. Its reach still comes from `size`, which a polygon part built by hand must
            // set to match its points.
            c = c + ((plo + phi) * 0.5f).rotated(p.rotation);
        }
        lo = {std::min(lo.x, c.x - ext.x), std::min(lo.y, c.y - ext.y)};
        hi = {std::max(hi.x, c.x + ext.x), std::max(hi.y, c.y + ext.y)};
    }
    // With no parts the box would stay inside out.
    if (parts_.empty()) lo = hi = {};
    cache_.min = lo;
    cache_.max = hi;
    dirty_ = false;
    return cache_;
}

}  // namespace engine
