/*
 * Turns one closed outline into Box2D polygon shapes. buildShapes first makes the outline
 * counter-clockwise, then emits it whole if it is convex and within Box2D's vertex limit, or cuts
 * it into triangles otherwise. Each piece is moved into body space and checked before it reaches
 * the builder, so a degenerate piece is dropped while the others stay.
 */
#include "engine/physics/polygon_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Positive for a counter-clockwise outline: (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Compares the turn direction from corner to corner. Nearly straight corners are skipped, so extra
// points along an edge don't make an outline concave.
bool isConvex(const std::vector<Vec2>& p) {
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const float c = Vec2::cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
        if (std::abs(c) < 1e-9f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

// The tests are strict: a point lying on an edge counts as outside and doesn't block an ear.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Vec2::cross(b - a, p - a), d2 = Vec2::cross(c - b, p - b), d3 = Vec2::cross(a - c, p - c);
    return d1 > 0 && d2 > 0 && d3 > 0;
}

// Ear clipping of a simple counter-clockwise outline.
std::vector<std::array<Vec2, 3>> triangulate(std::vector<Vec2> p) {
    std::vector<std::array<Vec2, 3>> out;
    std::size_t guard = 0;
    // Each pass clips one corner and starts over, so an outline of 5 gives two ears plus the last
    // triangle.
    while (p.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (Vec2::cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool empty = true;
            for (const Vec2& q : p)
                if (q != a && q != b && q != c && inTriangle(q, a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was found
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

// Box2D asserts on outlines that collapse after welding: check the hull first.
bool safeToSet(const b2Vec2* v, int n) {
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % n];
        area += a.x * b.y - a.y * b.x;
        // Corners nearer than half of b2_linearSlop are ones Box2D would weld together, leaving
        // fewer vertices than were passed in.
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) < 0.25f * b2_linearSlop * b2_linearSlop) return false;
    }
    return std::abs(area) * 0.5f > 1e-6f;
}

}  // namespace

void PolygonCollider2D::buildShapes(ShapeBuilder& b) {
    if (points().size() < 3) return;
    std::vector<Vec2> outline = points();
    if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    auto emit = [&](const Vec2* pts, int n) {
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < n; ++i) {
            const Vec2 p = b.toBody(pts[i] + offset());
            v[i].Set(p.x, p.y);
        }
        if (!safeToSet(v, n)) return;
        b2PolygonShape shape;
        shape.Set(v, n);
        b.add(shape);
    };
    if (isConvex(outline) && outline.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) {
        emit(outline.data(), static_cast<int>(outline.size()));
        return;
    }
    for (const auto& tri : triangulate(outline)) emit(tri.data(), 3);
}
}  // namespace engine
