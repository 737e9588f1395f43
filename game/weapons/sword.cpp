/*
 * Moves the sword's body along Powerhit and empties that vector once the dash condition is met;
 * the builder and inspector rely on shared weapon code.
 */
#include "game/weapons/sword.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Sword::clearPowerhit() {
    // The limit is exclusive: with the flag set, -3 clears the vector and -3.1 keeps it.
    if (zeroAtteintGaz && Propulsion > -3.1f) Powerhit = {};
}

void Sword::dashMove() {
    // Scaled by the step's time, so the distance does not depend on step length; an emptied
    // Powerhit leaves the body where it is.
    if (rb) rb->movePosition(rb->position() + Powerhit * (speed2 * engine::Time::deltaTime()));
}

void Sword::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectCharge(in);
}

void Sword::addToWeapons() {
    WeaponRegistry::add("Sword", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Sword>();
        setUp(w, b);
        return &w;
    });
}

}  // namespace game
