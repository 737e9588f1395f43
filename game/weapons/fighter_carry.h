#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// Carries a fighter whole to where a thrown carrier has gone: its colliders go off for the trip
// and come back, and all its bodies move by one offset, so that no limb is left inside a platform.
class FighterCarry {
public:
    // Switches off the fighter's colliders that are on, except the carrier's own.
    void collidersOff(engine::GameObject* fighter, const engine::GameObject* carrier);
    // Only the colliders this carry switched off come back on.
    void collidersOn();

    // Where the torso lands: `past` of the torso's distance beyond the carrier.
    static engine::Vec2 landing(engine::Vec2 carrier, engine::Vec2 torso, float past);
    // Every body of the fighter moves by the offset that puts the torso on `target`.
    static void carry(engine::GameObject* fighter, engine::GameObject* torso, engine::Vec2 target);
    static void setVelocity(engine::GameObject* fighter, engine::Vec2 velocity);

private:
    std::vector<engine::Ref<engine::Collider2D>> switchedOff_;
};

}  // namespace game
