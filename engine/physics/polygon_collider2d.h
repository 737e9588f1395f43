#pragma once
#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// One closed outline in local space, convex or not (a concave outline is split into triangles).
class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT("PolygonCollider2D")
public:
    PolygonCollider2D() = default;
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    void inspect(Inspector& in) override;

protected:
    void buildShapes(ShapeBuilder& b) override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
