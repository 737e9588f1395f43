#pragma once
#include "engine/physics/point_list_collider2d.h"

namespace engine {

// An open line through its points (two-sided segments; a chain for three or more).
class EdgeCollider2D : public PointListCollider2D {
    ENGINE_COMPONENT("EdgeCollider2D")
public:
    EdgeCollider2D() : PointListCollider2D({{-0.5f, 0}, {0.5f, 0}}) {}

protected:
    void buildShapes(ShapeBuilder& b) override;
};

}  // namespace engine
