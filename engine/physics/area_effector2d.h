#pragma once
#include "engine/physics/effector2d.h"

namespace engine {

// Pushes along one direction: forceAngle degrees, in the world or (default) relative to the
// effector object's rotation.
class AreaEffector2D : public Effector2D {
    ENGINE_COMPONENT("AreaEffector2D")
public:
    AreaEffector2D() = default;
    float forceAngle = 0;
    bool useGlobalAngle = false;
    float forceMagnitude = 0;
    float forceVariation = 0;
    float drag = 0;
    float angularDrag = 0;
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;

    void applyTo(Collider2D& own, Collider2D& target, float dt) override;
    void inspect(Inspector& in) override;
};

}  // namespace engine
