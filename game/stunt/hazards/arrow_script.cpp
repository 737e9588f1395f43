/*
 * Aims once at the start, flies in a straight line at constant speed, and freezes at the first
 * rider limb or platform it touches. From then on stuck blocks further hits, and the missing body
 * turns fixedUpdate() into a no-op.
 */
#include "game/stunt/hazards/arrow_script.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void ArrowScript::start() {
    if (!rg2d) getComponent(rg2d);
    direction = {};
    if (const engine::GameObject* t = target.get()) {
        const engine::Vec2 d = t->transform().position().xy() - transform().position().xy();
        const float len = d.length();
        // An offset of (3, 4) has length 5 and gives (0.6, 0.8), an angle of about 53 degrees.
        // Right on top of the target the direction stays zero, which avoids dividing by nearly
        // nothing.
        if (len >= 1e-5f) direction = engine::Vec3{d * (1.0f / len), 0};
    }
    // The head leads the flight.
    if (direction.x != 0 || direction.y != 0) transform().setRotation(std::atan2(direction.y, direction.x) * engine::kRadToDeg);
}

void ArrowScript::fixedUpdate() {
    // Set anew on each step, so other forces do not bend the path. With a step of 0.02 s, 1000
    // gives a speed of 20.
    if (auto* body = rg2d.get()) body->setVelocity(direction.xy() * moveSpeed * engine::Time::fixedDeltaTime());
}

void ArrowScript::onTriggerEnter2D(engine::Collider2D& other) {
    static const int playerLayer = engine::Physics2D::NameToLayer("Player");
    engine::GameObject& o = other.gameObject();
    if (stuck || !(o.layer() == playerLayer || o.compareTag("PLATFORM"))) return;
    stuck = true;
    if (auto* body = rg2d.get()) scene().destroy(*body);
    rg2d.reset();
    direction = {};
    // Its collider is done too: on a limb it would become part of the limb's body.
    if (auto* c = getComponent<engine::Collider2D>()) c->setEnabled(false);
    transform().setRotation(25);
    if (o.layer() == playerLayer) gameObject().setParent(&o, true);
}

void ArrowScript::inspect(engine::Inspector& in) {
    in.field("moveSpeed", moveSpeed);
    in.field("direction", direction);
    in.field("stuck", stuck);
    in.reference("target", target.get());
}

}  // namespace game
