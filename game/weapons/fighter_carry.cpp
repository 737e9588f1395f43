/*
 * Moves a fighter as one rigid group while its colliders are off. switchedOff_ links
 * collidersOff() to collidersOn(), while the other methods keep no state. Objects carrying
 * DestroyInTime are left out throughout.
 */
#include "game/weapons/fighter_carry.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/destroy_in_time.h"

namespace game {

void FighterCarry::collidersOff(engine::GameObject* fighter, const engine::GameObject* carrier) {
    if (!fighter) return;
    for (engine::Collider2D* c : fighter->getComponentsInChildren<engine::Collider2D>()) {
        // Skipping colliders that are already off keeps collidersOn() from enabling them later,
        // and keeps a repeated call from listing one twice.
        if (!c->enabled() || &c->gameObject() == carrier || c->getComponent<DestroyInTime>()) continue;
        c->setEnabled(false);
        switchedOff_.push_back(*c);
    }
}

void FighterCarry::collidersOn() {
    // A collider may be destroyed during the trip, so each reference is checked first.
    for (const auto& ref : switchedOff_)
        if (engine::Collider2D* c = ref.get()) c->setEnabled(true);
    switchedOff_.clear();
}

engine::Vec2 FighterCarry::landing(engine::Vec2 carrier, engine::Vec2 torso, float past) {
    // With the carrier at (10, 0), the torso at (4, 0) and past 0.5, the result is (13, 0).
    return carrier + (carrier - torso) * past;
}

void FighterCarry::carry(engine::GameObject* fighter, engine::GameObject* torso, engine::Vec2 target) {
    if (!fighter || !torso) return;
    // One offset for every body preserves the pose.
    const engine::Vec2 by = target - torso->transform().position().xy();
    for (engine::Rigidbody2D* body : fighter->getComponentsInChildren<engine::Rigidbody2D>()) {
        if (body->getComponent<DestroyInTime>()) continue;
        const engine::Vec2 to = body->position() + by;
        body->setPosition(to);
        // Held there for this step, whatever else moves the body (the hand's steering).
        body->movePosition(to);
    }
}

void FighterCarry::setVelocity(engine::GameObject* fighter, engine::Vec2 velocity) {
    if (!fighter) return;
    for (engine::Rigidbody2D* body : fighter->getComponentsInChildren<engine::Rigidbody2D>())
        if (!body->getComponent<DestroyInTime>()) body->setVelocity(velocity);
}

}  // namespace game
