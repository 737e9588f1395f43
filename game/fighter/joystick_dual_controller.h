#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
struct Touch;
}  // namespace engine

namespace game {

class Joystick;
class LeftJoystick;
class RightJoystick;

// Shows each joystick where a finger lands in its half of the screen and hides it when that
// finger lifts. The screen's middle column belongs to neither side.
class DualJoystickTouchContoller : public engine::Component {
    ENGINE_COMPONENT("DualJoystickTouchContoller")
public:
    engine::Ref<engine::SpriteRenderer> leftJoystickBackgroundImage;
    engine::Ref<engine::SpriteRenderer> rightJoystickBackgroundImage;
    bool leftJoystickAlwaysVisible = false;
    bool rightJoystickAlwaysVisible = false;
    engine::Ref<engine::SpriteRenderer> leftJoystickHandleImage;
    engine::Ref<engine::SpriteRenderer> rightJoystickHandleImage;
    engine::Ref<LeftJoystick> leftJoystick;
    engine::Ref<RightJoystick> rightJoystick;
    int leftSideFingerID = -1;
    int rightSideFingerID = -1;

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

// Shared by both controllers: a finger lands in a side's half.
void showJoystickForTouch(Joystick& joystick, const engine::Touch& touch);

}  // namespace game
