#include "game/weapons/sword.h"

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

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
