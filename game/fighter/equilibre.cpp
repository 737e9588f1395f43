#include "game/fighter/equilibre.h"

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

float Equilibre::correctionFor(float degrees) {
    // The quaternion's z is sin(angle / 2); wrapping the angle first keeps upright the only rest
    // point (360 would otherwise push away from itself).
    return engine::math::quaternionZ(engine::math::normalizeAngle(degrees)) * -5000.0f;
}

void Equilibre::awake() {
    if (!rb2D) rb2D = getComponent<engine::Rigidbody2D>();
    equil = this;
}

void Equilibre::fixedUpdate() {
    engine::Rigidbody2D* body = rb2D.get();
    if (!body) return;
    if (stun < 1) body->moveRotation(body->rotation() + revSpeed * engine::Time::deltaTime());
    else stun = (stun - 1) / 1.1f;
    float angle = body->rotation();
    rot = engine::math::quaternionZ(engine::math::normalizeAngle(angle));
    revSpeed = correctionFor(angle);
}

void Equilibre::inspect(engine::Inspector& in) {
    in.field("rb2D", rb2D);
    in.field("revSpeed", revSpeed);
    in.field("stun", stun);
    in.field("rot", rot);
    in.field("equil", equil);
    in.field("rg", rg);
    in.field("jump", jump);
    in.field("Epel", Epel);
}

}  // namespace game
