/*
 * Hands out ready-made objects by switching inactive ones on at a given pose, and pushes them
 * through their physics bodies. Spawning, activating and respawning all go through place(), which
 * also stops the body. An impulse therefore has to follow the spawn, or it would be wiped out.
 */
#include "game/weapons/weapon_pool.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

engine::GameObject* WeaponPool::firstFree(std::span<const engine::Ref<engine::GameObject>> pool) {
    for (const auto& ref : pool)
        if (engine::GameObject* o = ref.get(); o && !o->activeSelf()) return o;
    return nullptr;
}

engine::GameObject* WeaponPool::spawn(std::span<const engine::Ref<engine::GameObject>> pool, engine::Vec2 position,
                                      float rotation) {
    engine::GameObject* o = firstFree(pool);
    if (!o) return nullptr;
    // Placed twice: first so that start-up logic sees the right pose, then again because place()
    // skips the body of an inactive object.
    place(*o, position, rotation);
    o->setActive(true);
    place(*o, position, rotation);
    return o;
}

void WeaponPool::activateAt(engine::GameObject& object, engine::Vec2 position, float rotation) {
    place(object, position, rotation);
    object.setActive(true);
    place(object, position, rotation);
}

void WeaponPool::respawn(engine::GameObject& object, engine::Vec2 position, float rotation) {
    // Switching on an object that is already on would not restart it, hence the switch-off first.
    object.setActive(false);
    activateAt(object, position, rotation);
}

void WeaponPool::release(engine::GameObject* object) {
    // An object already at the root is left alone, so releasing twice does no harm.
    if (object && object->parent()) object->setParent(nullptr, true);
}

void WeaponPool::release(std::span<const engine::Ref<engine::GameObject>> pool) {
    for (const auto& ref : pool) release(ref.get());
}

void WeaponPool::place(engine::GameObject& object, engine::Vec2 position, float rotation) {
    // Only x and y come from the caller; the object's depth is kept.
    object.transform().setPosition(engine::Vec3{position, object.transform().position().z});
    object.transform().setRotation(rotation);
    if (auto* body = object.getComponent<engine::Rigidbody2D>(); body && object.activeInHierarchy()) {
        body->setPosition(position);
        body->setRotation(rotation);
        // A pooled projectile leaves still, whatever it was doing when it last went off.
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
}

void WeaponPool::impulseRelative(engine::GameObject& object, engine::Vec2 local) {
    if (auto* body = object.getComponent<engine::Rigidbody2D>()) body->addRelativeForce(local, engine::ForceMode2D::Impulse);
}

void WeaponPool::impulseWorld(engine::GameObject& object, engine::Vec2 world) {
    if (auto* body = object.getComponent<engine::Rigidbody2D>()) body->addForce(world, engine::ForceMode2D::Impulse);
}

}  // namespace game
