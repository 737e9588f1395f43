/*
 * Moves the rocket by its transform while it homes, then turns it into a burst on contact.
 * onTarget is the one-way switch between the two: once set, update stops moving the rocket and
 * further contacts are ignored.
 */
#include "game/stunt/hazards/rocket_bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/stunt/hazards/turn_toward.h"

namespace game {

void RocketBullet::update() {
    const engine::GameObject* t = target.get();
    if (onTarget || !t) return;
    const engine::Vec2 goal = t->transform().position().xy();
    turnToward(transform(), goal);
    if (auto* barrel = spriteGun.get()) turnToward(barrel->transform(), goal);
    const engine::Vec2 at = transform().position().xy();
    const engine::Vec2 d = goal - at;
    const float step = speed * engine::Time::deltaTime();
    const float len = d.length();
    // At speed 23 and a 0.02 s frame, step is 0.46: from 10 units away the rocket covers 0.046 of
    // the gap, from 0.3 it lands on the goal. A zero distance takes the first branch, so len is
    // never a zero divisor.
    transform().setPosition(len <= step ? goal : at + d * (step / len));
}

void RocketBullet::onTriggerEnter2D(engine::Collider2D& other) {
    if (onTarget || other.gameObject().layer() != kRiderLayer) return;
    onTarget = true;
    if (engine::Rigidbody2D* body = other.attachedRigidbody())
        body->addForce(transform().up() * -impulse, engine::ForceMode2D::Impulse);
    // The rocket bursts where it struck.
    if (auto* look = getComponent<engine::SpriteRenderer>()) look->setEnabled(false);
    // Only direct children are searched, so the burst effect must sit right under the rocket.
    for (engine::GameObject* child : gameObject().children())
        if (auto* burst = child->getComponent<engine::ParticleSystem>()) burst->play();
    if (auto* c = getComponent<engine::Collider2D>()) c->setEnabled(false);
}

void RocketBullet::inspect(engine::Inspector& in) {
    in.field("onTarget", onTarget);
    in.field("speed", speed);
    in.field("impulse", impulse);
    in.reference("target", target.get());
}

}  // namespace game
