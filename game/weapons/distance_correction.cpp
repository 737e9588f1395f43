/*
 * Records the position and rotation held at each switch-on and writes them back at switch-off, so
 * an object must stand at its home before it is switched on.
 */
#include "game/weapons/distance_correction.h"

#include "engine/core/game_object.h"

namespace game {

void DistanceCorrection::record() {
    InitPosition = transform().position().xy();
    InitRotation = transform().rotation();
}

void DistanceCorrection::awake() { record(); }

void DistanceCorrection::onEnable() { record(); }

void DistanceCorrection::onDisable() {
    transform().setPosition(engine::Vec3{InitPosition, 0});
    transform().setRotation(InitRotation);
}

void DistanceCorrection::inspect(engine::Inspector& in) {
    in.field("InitPosition", InitPosition);
    in.field("InitRotation", InitRotation);
}

}  // namespace game
