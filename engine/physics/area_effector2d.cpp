#include "engine/physics/area_effector2d.h"

#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

void AreaEffector2D::applyTo(Collider2D& own, Collider2D& target, float dt) {
    Rigidbody2D* body = target.attachedRigidbody();
    if (!body || body->bodyType() != RigidbodyType2D::Dynamic || body == own.attachedRigidbody()) return;
    const float angle = useGlobalAngle ? forceAngle : forceAngle + own.transform().rotation();
    float magnitude = forceMagnitude;
    if (forceVariation != 0) magnitude += Random::range(-forceVariation, forceVariation);
    const Vec2 force = Vec2{1, 0}.rotated(angle) * magnitude;
    if (forceTarget == EffectorSelection2D::Collider) body->addForceAtPosition(force, target.bounds().center());
    else body->addForce(force);
    if (drag > 0) body->setVelocity(body->velocity() * (1.0f / (1.0f + dt * drag)));
    if (angularDrag > 0) body->setAngularVelocity(body->angularVelocity() * (1.0f / (1.0f + dt * angularDrag)));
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
