#pragma once
#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// An open line through its points (two-sided segments; a chain for three or more).
class EdgeCollider2D : public Collider2D {
    ENGINE_COMPONENT("EdgeCollider2D")
public:
    EdgeCollider2D() = default;
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    void inspect(Inspector& in) override;

protected:
    void buildShapes(ShapeBuilder& b) override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
