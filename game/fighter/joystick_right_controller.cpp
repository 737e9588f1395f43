/*
 * Runs the one-stick screen: it finds the right stick and its images at start, then on each fixed
 * step shows the stick for a finger landing right of the middle and hides it when that finger
 * lifts. Placement goes through showJoystickForTouch, shared with the two-stick controller, so
 * both screens follow the same fixed or floating rule. Touches that begin in the left half are
 * ignored.
 */
#include "game/fighter/joystick_right_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/joystick_dual_controller.h"
#include "game/fighter/joystick_right.h"

namespace game {

void RightJoystickTouchContoller::start() {
    // Must come before the image lookups, which go through the stick. The scene is searched only
    // when no background image is set.
    if (!rightJoystick)
        rightJoystick = rightJoystickBackgroundImage ? rightJoystickBackgroundImage->getComponent<RightJoystick>()
                                                     : scene().findObjectOfType<RightJoystick>(true);
    if (!rightJoystick) engine::Log::write("There is no RightJoystick script attached to Right Joystick game object.");
    if (rightJoystick && !rightJoystickBackgroundImage)
        rightJoystickBackgroundImage = rightJoystick->getComponent<engine::SpriteRenderer>();
    // The knob is the first child, and front() needs one to exist.
    if (rightJoystick && !rightJoystickHandleImage && !rightJoystick->gameObject().children().empty())
        rightJoystickHandleImage = rightJoystick->gameObject().children().front()->getComponent<engine::SpriteRenderer>();
    if (!rightJoystickHandleImage) engine::Log::write("There is no right joystick handle attached to this script.");
    if (!rightJoyStickAlwaysVisible) {
        if (rightJoystickBackgroundImage) rightJoystickBackgroundImage->setEnabled(false);
        if (rightJoystickHandleImage) rightJoystickHandleImage->setEnabled(false);
    }
}

void RightJoystickTouchContoller::fixedUpdate() {
    engine::InputSystem* in = engine::InputSystem::current();
    if (!in) return;
    const int half = engine::Camera::screenWidth() / 2;
    for (const engine::Touch& t : in->touches()) {
        // Strictly right of the middle: on a 1280-pixel screen x = 640 is ignored and 641 counts.
        if (t.phase == engine::TouchPhase::Began && t.position.x > static_cast<float>(half)) {
            rightSideFingerID = t.fingerId;
            if (rightJoystick) showJoystickForTouch(*rightJoystick, t);
        } else if (t.phase == engine::TouchPhase::Ended && t.fingerId == rightSideFingerID) {
            // Only the latest finger to land here gets this far; passing the flag keeps an
            // always-visible stick on.
            if (rightJoystickBackgroundImage) rightJoystickBackgroundImage->setEnabled(rightJoyStickAlwaysVisible);
            if (rightJoystickHandleImage) rightJoystickHandleImage->setEnabled(rightJoyStickAlwaysVisible);
        }
    }
}

void RightJoystickTouchContoller::inspect(engine::Inspector& in) {
    in.field("rightJoystickBackgroundImage", rightJoystickBackgroundImage);
    in.field("rightJoyStickAlwaysVisible", rightJoyStickAlwaysVisible);
    in.field("rightJoystickHandleImage", rightJoystickHandleImage);
    in.field("rightJoystick", rightJoystick);
    in.field("rightSideFingerID", rightSideFingerID);
}

}  // namespace game
