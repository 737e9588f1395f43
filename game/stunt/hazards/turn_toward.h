#pragma once
#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace game {

// The launchers' aim: the pitch a that pointing the object's forward axis at the target gives
// (degrees, 0..360), then a rotation of 180 - a when the object is left of the target and a when
// it is right of it; unchanged when both have the same x. Art drawn nose-left faces the target.
float turnTowardAngle(engine::Vec2 from, engine::Vec2 target, float current);
void turnToward(engine::Transform& object, engine::Vec2 target);

}  // namespace game
