/*
 * Works out the launchers' turn in degrees from the direction to the target, and applies it to a
 * transform.
 */
#include "game/stunt/hazards/turn_toward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace game {

float turnTowardAngle(engine::Vec2 from, engine::Vec2 target, float current) {
    const engine::Vec2 d = target - from;
    const float len = d.length();
    if (len < 1e-5f || d.x == 0) return current;
    float a = -std::asin(std::clamp(d.y / len, -1.0f, 1.0f)) * engine::kRadToDeg;
    if (a < 0) a += 360;
    // From (0, 0) to (3, 4) the asin step gives -53.13, wrapped to 306.87; 180 - 306.87 is
    // -126.87, returned as 233.13.
    const float turned = from.x < target.x ? 180 - a : a;
    return turned < 0 ? turned + 360 : turned;
}

void turnToward(engine::Transform& object, engine::Vec2 target) {
    object.setRotation(turnTowardAngle(object.position().xy(), target, object.rotation()));
}

}  // namespace game
