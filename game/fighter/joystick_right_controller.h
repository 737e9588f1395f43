/*
 * Declares the controller that shows and hides the right stick as fingers land and lift; start()
 * fills whichever refs are empty and fixedUpdate() works through them.
 */
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class RightJoystick;

// The one-joystick screen: only the right half shows a joystick.
class RightJoystickTouchContoller : public engine::Component {
    ENGINE_COMPONENT("RightJoystickTouchContoller")
public:
    engine::Ref<engine::SpriteRenderer> rightJoystickBackgroundImage;
    bool rightJoyStickAlwaysVisible = false;
    engine::Ref<engine::SpriteRenderer> rightJoystickHandleImage;
    engine::Ref<RightJoystick> rightJoystick;
    // The latest finger to land in the right half, -1 until one does.
    int rightSideFingerID = -1;

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
