/*
 * Ends a bullet shortly after a contact, with TimeDestroy as its fuse. The contact sets the count,
 * fixedUpdate runs it down, switches the bullet off and puts the explosion in its place, and
 * onEnable clears the count for the next flight.
 */
#include "game/weapons/ball.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void ball::start() { WeaponPool::release(shootExplosion.get()); }

// A bullet goes out with 1 left on the count, which would make it ignore a contact that came
// before the first step of its next flight.
void ball::onEnable() { TimeDestroy = 0; }

void ball::onCollisionEnter2D(const engine::Collision2D& hit) {
    if (TimeDestroy > 0) return;
    TimeDestroy = 5;
    if (hit.gameObject && hit.gameObject->compareTag("arme")) TimeDestroy = 4;
    if (InstantDestroy) TimeDestroy = 2;
}

void ball::fixedUpdate() {
    const int was = TimeDestroy;
    TimeDestroy -= 1;
    // Only a count of 2 ends the bullet: a plain contact's 5 is read as 5, 4, 3, 2, so the fourth
    // step ends it. Untouched, the count falls from 0 into the negatives and passes no 2.
    if (was != 2) return;
    const engine::Vec2 at = transform().position().xy();  // before it goes home
    gameObject().setActive(false);
    engine::GameObject* fx = shootExplosion.get();
    if (!IsViolet && fx && !fx->activeSelf()) WeaponPool::respawn(*fx, at, fx->transform().rotation());
}

void ball::inspect(engine::Inspector& in) {
    in.field("shootExplosion", shootExplosion);
    in.field("TimeDestroy", TimeDestroy);
    in.field("IsViolet", IsViolet);
    in.field("InstantDestroy", InstantDestroy);
}

void ball::addToWeapons() {
    WeaponRegistry::add("ball", [](const WeaponBuild& b) -> WeaponBase* {
        auto& c = b.object.addComponent<ball>();
        const DataNode t = WeaponKit::tuningOf(b.entry);
        c.IsViolet = t.boolean("IsViolet", false);
        c.InstantDestroy = t.boolean("InstantDestroy", false);
        if (t.has("shootExplosion"))
            c.shootExplosion = b.kit.pooled(t.text("shootExplosion"), b.object.name() + " explosion", &b.object);
        return nullptr;
    });
}

}  // namespace game
