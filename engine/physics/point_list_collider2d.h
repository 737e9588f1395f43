#pragma once
#include <utility>
#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// Base of the colliders shaped by a list of local points (edges and polygons): keeps the points
// and rebuilds the shapes whenever they are replaced.
class PointListCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    void inspect(Inspector& in) override;

protected:
    explicit PointListCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
