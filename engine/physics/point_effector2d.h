#pragma once
#include "engine/physics/effector2d.h"

namespace engine {

// Pushes away from (positive magnitude) or pulls towards (negative) a source point.
// Distance modes divide the magnitude by the scaled distance (InverseLinear) or its square
// (InverseSquared); the distance is floored at 0.01 so a target at the source is not flung away.
class PointEffector2D : public Effector2D {
    ENGINE_COMPONENT("PointEffector2D")
public:
    PointEffector2D() = default;
    float forceMagnitude = 0;
    float forceVariation = 0;  // a uniform draw in [-variation, variation] is added each push
    float distanceScale = 1;
    float drag = 0;
    float angularDrag = 0;
    EffectorSelection2D forceSource = EffectorSelection2D::Collider;
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;
    EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;

    void applyTo(Collider2D& own, Collider2D& target, float dt) override;
    void inspect(Inspector& in) override;
};

}  // namespace engine
