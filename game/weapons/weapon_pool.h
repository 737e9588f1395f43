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
    // Reuse of a single object: off, placed, on again, so its start-of-life logic reruns.
    static void respawn(engine::GameObject& object, engine::Vec2 position, float rotation);
    // Places an object (world pose; the body follows at once).
    static void place(engine::GameObject& object, engine::Vec2 position, float rotation);
    // Impulses on the object's body: in its own frame, or in scene axes.
    static void impulseRelative(engine::GameObject& object, engine::Vec2 local);
    static void impulseWorld(engine::GameObject& object, engine::Vec2 world);
};

}  // namespace game
