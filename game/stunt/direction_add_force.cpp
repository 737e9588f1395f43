/*
 * Finds the unit vector from this object to posEnd, or zero when posEnd is unset or almost at the
 * same point; objects that move later need another computeDirection call.
 */
#include "game/stunt/direction_add_force.h"

#include <cmath>

namespace game {

void DirectionAddForce::computeDirection() {
    Direction = {};
    if (!posEnd) return;
    const engine::Vec3 d = posEnd->transform().position() - transform().position();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length > 1e-5f) Direction = {d.x / length, d.y / length, d.z / length};
}

void DirectionAddForce::inspect(engine::Inspector& in) {
    in.field("posEnd", posEnd);
    in.field("PosStart", PosStart);
    in.field("Direction", Direction);
}

}  // namespace game
