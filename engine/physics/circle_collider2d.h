/*
 * Keeps the unscaled radius, 0.5 by default; setRadius stores a new one and rebuilds, and
 * buildShapes applies the object's scale.
 */
#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT("CircleCollider2D")
public:
    CircleCollider2D() = default;
    float radius() const { return radius_; }
    void setRadius(float radius);
    void inspect(Inspector& in) override;

protected:
    void buildShapes(ShapeBuilder& b) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
