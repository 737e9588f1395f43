#pragma once
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// Fill origins, by method (the int stored in UiImage::fillOrigin):
//   Horizontal: 0 left, 1 right.            Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the pie's corner).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge the half pie stands on).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1;       // 0..1
    bool clockwise = true;  // radial sweeps
};

// Keeps the points p with dot(normal, p) <= offset.
struct HalfPlane {
    Vec2 normal;
    float offset = 0;
    constexpr bool keeps(Vec2 p) const { return normal.x * p.x + normal.y * p.y <= offset + 1e-4f; }
};

// One convex piece of the filled part: the intersection of its half-planes (none: everything).
struct FillRegion {
    std::array<HalfPlane, 2> planes{};
    int count = 0;
    bool keeps(Vec2 p) const {
        for (int i = 0; i < count; ++i)
            if (!planes[i].keeps(p)) return false;
        return true;
    }
};

// The filled part of a box as a union of at most four convex regions (radial sweeps are cut into
// quarter turns at most). Returns the number of regions: 0 when nothing is filled.
int fillRegions(const UiBox& box, const FillSettings& fill, std::array<FillRegion, 4>& out);
bool fillContains(const UiBox& box, const FillSettings& fill, Vec2 point);

// Clips a convex polygon by a region (Sutherland-Hodgman). Buffers keep their capacity.
void clipConvex(const Vec2* polygon, int count, const FillRegion& region, std::vector<Vec2>& out,
                std::vector<Vec2>& scratch);
// The filled part of the box as polygons (one per region) and its area, for layout and checks.
std::vector<std::vector<Vec2>> fillPolygons(const UiBox& box, const FillSettings& fill);
float polygonArea(const std::vector<Vec2>& polygon);

}  // namespace engine
