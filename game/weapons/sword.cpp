#include "game/weapons/sword.h"

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"

#include "engine/core/game_object.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Sword::addToWeapons() {
    WeaponRegistry::add("Sword", [](const WeaponSetup& s, engine::GameObject& weapon, const DataNode& entry) -> WeaponBase* {
        auto& w = weapon.addComponent<Sword>();
        setUp(w, s, weapon, entry);
        return &w;
    });
}

void Sword::clearPowerhit() {
    if (zeroAtteintGaz && Propulsion > -3.1f) Powerhit = {};
}

void Sword::dashMove() {
    if (rb) rb->movePosition(rb->position() + Powerhit * (speed2 * engine::Time::deltaTime()));
}

void Sword::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectCharge(in);
}

}  // namespace game
