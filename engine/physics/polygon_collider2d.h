#pragma once
#include "engine/physics/point_list_collider2d.h"

namespace engine {

// One closed outline in local space, convex or not (a concave outline is split into triangles).
class PolygonCollider2D : public PointListCollider2D {
    ENGINE_COMPONENT("PolygonCollider2D")
public:
    PolygonCollider2D() : PointListCollider2D({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

protected:
    void buildShapes(ShapeBuilder& b) override;
};

}  // namespace engine
