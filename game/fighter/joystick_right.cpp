/*
 * Answers the base class's side query with the right side.
 */
#include "game/fighter/joystick_right.h"

namespace game {

engine::StickSide RightJoystick::side() const { return engine::StickSide::Right; }

}  // namespace game
