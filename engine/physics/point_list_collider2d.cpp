/*
 * Replaces the stored points and rebuilds the shapes at once; the inspector sees only the point
 * count.
 */
#include "engine/physics/point_list_collider2d.h"

namespace engine {

void PointListCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

void PointListCollider2D::inspect(Inspector& in) {
    inspectBase(in);
    int n = static_cast<int>(points_.size());
    in.readOnly("pointCount", n);
}

}  // namespace engine
