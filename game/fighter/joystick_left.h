#pragma once
#include "game/fighter/joystick.h"

namespace game {

// The joystick of the left half: the first (blue) fighter, or the left-handed player alone.
class LeftJoystick : public Joystick {
    ENGINE_COMPONENT("LeftJoystick")
public:
    engine::StickSide side() const override;
};

}  // namespace game
