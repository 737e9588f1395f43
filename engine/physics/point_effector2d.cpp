/*
 * Turns the effector's settings into one push per call: it picks a source point on the effector's
 * side and a target point on the other, scales the magnitude by their distance, applies the force
 * along the line between them, then applies drag.
 */
#include "engine/physics/point_effector2d.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

void PointEffector2D::applyTo(Collider2D& own, Collider2D& target, float dt) {
    Rigidbody2D* body = pushableBody(own, target);
    if (!body) return;
    Rigidbody2D* ownBody = own.attachedRigidbody();
    const Vec2 source = forceSource == EffectorSelection2D::Rigidbody && ownBody ? ownBody->worldCenterOfMass()
                                                                                 : own.bounds().center();
    const Vec2 at = forceTarget == EffectorSelection2D::Collider ? target.bounds().center() : body->worldCenterOfMass();
    const Vec2 dir = (at - source).normalized();
    float magnitude = variedMagnitude(forceMagnitude, forceVariation);
    // The floor comes after scaling. With distanceScale 2 and points 3 apart, d is 6, so a
    // magnitude of 12 becomes 2 under InverseLinear and 12 / 36, about 0.33, under InverseSquared.
    const float d = std::max((at - source).length() * distanceScale, 0.01f);
    if (forceMode == EffectorForceMode2D::InverseLinear) magnitude /= d;
    else if (forceMode == EffectorForceMode2D::InverseSquared) magnitude /= d * d;
    // A zero direction skips only the force; the drag below still applies.
    if (dir != Vec2{}) {
        if (forceTarget == EffectorSelection2D::Collider) body->addForceAtPosition(dir * magnitude, at);
        else body->addForce(dir * magnitude);
    }
    applyDrag(*body, dt, drag, angularDrag);
}

void PointEffector2D::inspect(Inspector& in) {
    inspectBase(in);
    in.field("forceMagnitude", forceMagnitude);
    in.field("forceVariation", forceVariation);
    in.field("distanceScale", distanceScale);
    in.field("drag", drag);
    in.field("angularDrag", angularDrag);
    in.field("forceSource", forceSource);
    in.field("forceTarget", forceTarget);
    in.field("forceMode", forceMode);
}

}  // namespace engine
