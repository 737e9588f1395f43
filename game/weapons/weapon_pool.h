#pragma once
#include <span>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Spawning from pools of ready-made inactive objects: the first free element is placed, switched
// on and pushed. An exhausted pool spawns nothing (callers still spend their cooldown).
class WeaponPool {
public:
    // The first element that is not active, or null.
    static engine::GameObject* firstFree(std::span<const engine::Ref<engine::GameObject>> pool);
    // Places the first free element at the pose and activates it; null when none is free.
    static engine::GameObject* spawn(std::span<const engine::Ref<engine::GameObject>> pool, engine::Vec2 position,
                                     float rotation);
    // Places an object and switches it on; one that is on already is only moved.
    static void activateAt(engine::GameObject& object, engine::Vec2 position, float rotation);
    // Reuse of a single object: off, placed, on again, so its start-of-life logic reruns.
    static void respawn(engine::GameObject& object, engine::Vec2 position, float rotation);
    // Pools and effects are built under the weapon or projectile that owns them, so that they go
    // when it goes (a weapon left out of the round); once it starts they move to the scene root,
    // where they fly free of it.
    static void release(engine::GameObject* object);
    static void release(std::span<const engine::Ref<engine::GameObject>> pool);
    // Places an object (world pose; the body follows at once, at rest).
    static void place(engine::GameObject& object, engine::Vec2 position, float rotation);
    // Impulses on the object's body: in its own frame, or in scene axes.
    static void impulseRelative(engine::GameObject& object, engine::Vec2 local);
    static void impulseWorld(engine::GameObject& object, engine::Vec2 world);
};

}  // namespace game
