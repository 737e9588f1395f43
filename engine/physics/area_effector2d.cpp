/*
 * Each applyTo call turns the angle and magnitude settings into one force on the target's body and
 * then applies drag; when pushableBody yields no body, nothing happens.
 */
#include "engine/physics/area_effector2d.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

void AreaEffector2D::applyTo(Collider2D& own, Collider2D& target, float dt) {
    Rigidbody2D* body = pushableBody(own, target);
    if (!body) return;
    // With forceAngle 90 on an object rotated by 30 degrees the push points at 120, or at 90 with
    // useGlobalAngle.
    const float angle = useGlobalAngle ? forceAngle : forceAngle + own.transform().rotation();
    const Vec2 force = Vec2{1, 0}.rotated(angle) * variedMagnitude(forceMagnitude, forceVariation);
    if (forceTarget == EffectorSelection2D::Collider) body->addForceAtPosition(force, target.bounds().center());
    else body->addForce(force);
    applyDrag(*body, dt, drag, angularDrag);
}

void AreaEffector2D::inspect(Inspector& in) {
    inspectBase(in);
    in.field("forceAngle", forceAngle);
    in.field("useGlobalAngle", useGlobalAngle);
    in.field("forceMagnitude", forceMagnitude);
    in.field("forceVariation", forceVariation);
    in.field("drag", drag);
    in.field("angularDrag", angularDrag);
    in.field("forceTarget", forceTarget);
}

}  // namespace engine
