/*
 * Answers the base class's side query with the left side.
 */
#include "game/fighter/joystick_left.h"

namespace game {

engine::StickSide LeftJoystick::side() const { return engine::StickSide::Left; }

}  // namespace game
