/*
 * Describes the filled part of a box as convex regions, and tests or clips geometry against them.
 * fillRegions() is the base: fillContains() checks a point against its regions, and fillPolygons()
 * cuts the box by each of them through clipConvex(). The regions are not bounded by the box, so
 * callers have to limit them to it. Angles are in degrees, counter-clockwise from the positive x
 * axis, with y up.
 */
#include "engine/ui/ui_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The region between two directions from a centre, counter-clockwise from `fromDeg` to
// `toDeg` (at most a quarter turn apart, so the region is convex).
FillRegion wedge(Vec2 c, float fromDeg, float toDeg) {
    // From 0 to 90 degrees the normals come out as (0, -1) and (-1, 0), which keep y >= c.y and x
    // >= c.x.
    const Vec2 d0{std::cos(fromDeg * kDegToRad), std::sin(fromDeg * kDegToRad)};
    const Vec2 d1{std::cos(toDeg * kDegToRad), std::sin(toDeg * kDegToRad)};
    FillRegion r;
    // cross(d0, p - c) >= 0 and cross(p - c, d1) >= 0
    const Vec2 n0{d0.y, -d0.x}, n1{-d1.y, d1.x};
    r.planes[0] = {n0, Vec2::dot(n0, c)};
    r.planes[1] = {n1, Vec2::dot(n1, c)};
    r.count = 2;
    return r;
}

}  // namespace

int fillRegions(const UiBox& box, const FillSettings& fill, std::array<FillRegion, 4>& out) {
    const float amount = math::clamp01(fill.amount);
    if (amount <= 0) return 0;
    if (amount >= 1) {
        out[0] = FillRegion{};
        return 1;
    }
    const float x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.height;
    switch (fill.method) {
    case FillMethod::Horizontal: {
        FillRegion r;
        r.count = 1;
        // Keeping the right side needs a negated plane: for x from 0 to 200 and amount 0.25 it is
        // -x <= -150, so x >= 150.
        if (fill.origin == 1) r.planes[0] = {{-1, 0}, -(x1 - amount * box.width)};
        else r.planes[0] = {{1, 0}, x0 + amount * box.width};
        out[0] = r;
        return 1;
    }
    case FillMethod::Vertical: {
        FillRegion r;
        r.count = 1;
        if (fill.origin == 1) r.planes[0] = {{0, -1}, -(y1 - amount * box.height)};
        else r.planes[0] = {{0, 1}, y0 + amount * box.height};
        out[0] = r;
        return 1;
    }
    default: break;
    }
    // Radial: a centre, the angular range the full fill covers (counter-clockwise), the sweep.
    Vec2 c;
    float rangeStart = 0, range = 360;
    const int o = std::clamp(fill.origin, 0, 3);
    if (fill.method == FillMethod::Radial90) {
        // Each start angle makes the quarter turn open into the box: from the top-left corner it
        // runs from -90 (down) to 0 (right).
        static constexpr float kStart[4] = {0, -90, 180, 90};
        const Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        c = corners[o];
        rangeStart = kStart[o];
        range = 90;
    } else if (fill.method == FillMethod::Radial180) {
        static constexpr float kStart[4] = {0, -90, 180, 90};
        const Vec2 edges[4] = {{(x0 + x1) * 0.5f, y0}, {x0, (y0 + y1) * 0.5f}, {(x0 + x1) * 0.5f, y1}, {x1, (y0 + y1) * 0.5f}};
        c = edges[o];
        rangeStart = kStart[o];
        range = 180;
    } else {
        static constexpr float kStart[4] = {-90, 0, 90, 180};
        c = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
        rangeStart = kStart[o];
        range = 360;
    }
    const float sweep = range * amount;
    // Clockwise sweeps run from the end of the range backwards; either way the filled part is
    // one counter-clockwise interval.
    float from, to;
    // A full circle starts at rangeStart in both directions, so a clockwise sweep ends there as an
    // interval. From the top (90) with amount 0.3 it covers -18 to 90.
    if (fill.method == FillMethod::Radial360) {
        from = fill.clockwise ? rangeStart - sweep : rangeStart;
        to = from + sweep;
    } else if (fill.clockwise) {
        to = rangeStart + range;
        from = to - sweep;
    } else {
        from = rangeStart;
        to = from + sweep;
    }
    int n = 0;
    // A sweep from -18 to 90 becomes two wedges, split at 72. The small margin stops rounding from
    // adding an empty last wedge, and n < 4 guards the array.
    for (float a = from; a < to - 1e-4f && n < 4; a += 90.0f) out[n++] = wedge(c, a, std::min(a + 90.0f, to));
    return n;
}

bool fillContains(const UiBox& box, const FillSettings& fill, Vec2 p) {
    if (!box.contains(p)) return false;
    std::array<FillRegion, 4> regions;
    const int n = fillRegions(box, fill, regions);
    for (int i = 0; i < n; ++i)
        if (regions[i].keeps(p)) return true;
    return false;
}

// `polygon` must not point into `out`, which is overwritten first. The result may have fewer than
// three points, or repeated ones where a corner lies on a plane's line, so callers check its size.
void clipConvex(const Vec2* polygon, int count, const FillRegion& region, std::vector<Vec2>& out,
                std::vector<Vec2>& scratch) {
    out.assign(polygon, polygon + count);
    for (int k = 0; k < region.count && !out.empty(); ++k) {
        const HalfPlane& h = region.planes[k];
        scratch.clear();
        const std::size_t n = out.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 cur = out[i];
            const Vec2 next = out[(i + 1) % n];
            const float dc = Vec2::dot(h.normal, cur) - h.offset;
            const float dn = Vec2::dot(h.normal, next) - h.offset;
            if (dc <= 0) scratch.push_back(cur);
            // The two ends lie on different sides, so dc - dn cannot be zero. Going from x = 0 to
            // 10 against x <= 4, dc is -4 and dn is 6, giving 0.4.
            if ((dc <= 0) != (dn <= 0)) scratch.push_back(Vec2::lerp(cur, next, dc / (dc - dn)));
        }
        out.swap(scratch);
    }
}

std::vector<std::vector<Vec2>> fillPolygons(const UiBox& box, const FillSettings& fill) {
    std::vector<std::vector<Vec2>> result;
    std::array<FillRegion, 4> regions;
    const int n = fillRegions(box, fill, regions);
    const Vec2 quad[4] = {{box.x, box.y}, {box.x + box.width, box.y}, {box.x + box.width, box.y + box.height},
                          {box.x, box.y + box.height}};
    std::vector<Vec2> out, scratch;
    for (int i = 0; i < n; ++i) {
        clipConvex(quad, 4, regions[i], out, scratch);
        if (out.size() >= 3) result.push_back(out);
    }
    return result;
}

float polygonArea(const std::vector<Vec2>& p) {
    float a = 0;
    // Shoelace sum: the index wraps to close the outline, and the absolute value below makes the
    // winding irrelevant.
    for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::cross(p[i], p[(i + 1) % p.size()]);
    return std::abs(a) * 0.5f;
}

}  // namespace engine
