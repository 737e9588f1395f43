#pragma once
#include "game/fighter/joystick.h"

namespace game {

// The joystick of the right half: the second (red) fighter, or the right-handed player alone.
class RightJoystick : public Joystick {
    ENGINE_COMPONENT("RightJoystick")
public:
    engine::StickSide side() const override;
};

}  // namespace game
