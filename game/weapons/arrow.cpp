/*
 * Points a flying arrow along its velocity until the first contact, then counts down to its
 * removal and the explosion in its place. onEnable resets the state, so a pooled arrow starts
 * fresh.
 */
#include "game/weapons/arrow.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void arrow::start() { WeaponPool::release(shootExplosion.get()); }

void arrow::onEnable() {
    HasTouch = false;
    TimeDestroy = 0;
    rb = getComponent<engine::Rigidbody2D>();
}

void arrow::fixedUpdate() {
    // In flight this runs from 0 into the negative and never meets 1; a contact lifts it to
    // kStickSteps, from where it comes down to 1.
    TimeDestroy -= 1;
    engine::Rigidbody2D* body = rb.get();
    if (TimeDestroy == 1) {
        // Undoes the freeze set on contact, which would otherwise stay on the body when the arrow
        // is used again.
        if (body) body->setConstraints(engine::RigidbodyConstraints2D::None);
        const engine::Vec2 at = transform().position().xy();  // before it goes home
        gameObject().setActive(false);
        engine::GameObject* fx = shootExplosion.get();
        if (fx && !fx->activeSelf()) WeaponPool::respawn(*fx, at, fx->transform().rotation());
        return;
    }
    if (!HasTouch && body) {
        const engine::Vec2 v = body->velocity();
        // With angleRot at 90, flight straight up gives 90 - 90 = 0 and flight to the right 0 - 90
        // = -90.
        body->setRotation(std::atan2(v.y, v.x) * engine::kRadToDeg - angleRot);
    }
}

void arrow::onCollisionEnter2D(const engine::Collision2D&) {
    HasTouch = true;
    // Further contacts during the countdown do not prolong it.
    if (TimeDestroy <= 0) TimeDestroy = kStickSteps;
    if (engine::Rigidbody2D* body = rb.get()) body->setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
}

void arrow::inspect(engine::Inspector& in) {
    in.field("rb", rb);
    in.field("angleRot", angleRot);
    in.field("HasTouch", HasTouch);
    in.field("TimeDestroy", TimeDestroy);
    in.field("DestroyOnHit", DestroyOnHit);
    in.field("time", time);
    in.field("shootExplosion", shootExplosion);
}

void arrow::addToWeapons() {
    WeaponRegistry::add("arrow", [](const WeaponBuild& b) -> WeaponBase* {
        auto& c = b.object.addComponent<arrow>();
        const DataNode t = WeaponKit::tuningOf(b.entry);
        c.angleRot = t.number("angleRot", 90);
        if (t.has("shootExplosion"))
            c.shootExplosion = b.kit.pooled(t.text("shootExplosion"), b.object.name() + " explosion", &b.object);
        return nullptr;
    });
}

}  // namespace game
