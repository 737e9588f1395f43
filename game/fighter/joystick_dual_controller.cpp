/*
 * Connects the two on-screen sticks to their images at start, then reads the touch list on each
 * fixed step to show a stick when a finger lands in its half and hide it when that finger lifts.
 * The finger id remembered at touch-down ties a later lift to its side, wherever the finger has
 * moved meanwhile. Nothing here reads a steering direction; the sticks are only found, placed and
 * shown. A stick marked as always visible skips the hiding, both at start and on a lift.
 */
#include "game/fighter/joystick_dual_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/joystick_left.h"
#include "game/fighter/joystick_right.h"

namespace game {
namespace {

// The background image, when set, decides where to look: if it carries no J, the scene search
// isn't tried as a fallback.
template <class J>
engine::Ref<J> joystickOf(const engine::Ref<engine::SpriteRenderer>& background, engine::Scene& scene) {
    if (background) return background->template getComponent<J>();
    return scene.findObjectOfType<J>(true);
}

// An image may still be empty after start(), so the test sits here instead of at each call.
void setShown(engine::Ref<engine::SpriteRenderer>& image, bool shown) {
    if (image) image->setEnabled(shown);
}

}  // namespace

// In fixed mode a finger outside the ring changes nothing. Otherwise the ring comes to the finger:
// its pivot is the bottom-right corner, so a 200 by 200 ring touched at (300, 300) gets its pivot
// at (400, 200). Near an edge the ring is kept inside its half, and the finger then sits off
// centre.
void showJoystickForTouch(Joystick& joystick, const engine::Touch& touch) {
    if (joystick.joystickStaysInFixedPosition) {
        if (joystick.containsScreenPoint(touch.position)) joystick.setVisible(true);
        return;
    }
    // The finger lands on the ring's centre, so the first reading is no direction at all.
    joystick.moveBackgroundTo(touch.position + engine::Vec2{joystick.width() / 2, -joystick.height() / 2});
    joystick.setVisible(true);
}

void DualJoystickTouchContoller::start() {
    // The sticks must be found first, because the image lookups below go through them.
    if (!leftJoystick) leftJoystick = joystickOf<LeftJoystick>(leftJoystickBackgroundImage, scene());
    if (!leftJoystick) engine::Log::write("There is no LeftJoystick script attached to the Left Joystick game object.");
    if (!rightJoystick) rightJoystick = joystickOf<RightJoystick>(rightJoystickBackgroundImage, scene());
    if (!rightJoystick) engine::Log::write("There is no RightJoystick script attached to Right Joystick game object.");
    // The reverse of the lookup above: a stick found by the scene search supplies its own
    // background.
    if (leftJoystick && !leftJoystickBackgroundImage) leftJoystickBackgroundImage = leftJoystick->getComponent<engine::SpriteRenderer>();
    if (rightJoystick && !rightJoystickBackgroundImage) rightJoystickBackgroundImage = rightJoystick->getComponent<engine::SpriteRenderer>();
    // front() needs at least one child, hence the empty test before it.
    if (leftJoystick && !leftJoystickHandleImage && !leftJoystick->gameObject().children().empty())
        leftJoystickHandleImage = leftJoystick->gameObject().children().front()->getComponent<engine::SpriteRenderer>();
    if (!leftJoystickHandleImage) engine::Log::write("There is no left joystick handle image attached to this script.");
    if (rightJoystick && !rightJoystickHandleImage && !rightJoystick->gameObject().children().empty())
        rightJoystickHandleImage = rightJoystick->gameObject().children().front()->getComponent<engine::SpriteRenderer>();
    if (!rightJoystickHandleImage) engine::Log::write("There is no right joystick handle attached to this script.");

    // Comes after the lookups so that images found just now are hidden too.
    if (!leftJoystickAlwaysVisible) {
        setShown(leftJoystickBackgroundImage, false);
        setShown(leftJoystickHandleImage, false);
    }
    if (!rightJoystickAlwaysVisible) {
        setShown(rightJoystickBackgroundImage, false);
        setShown(rightJoystickHandleImage, false);
    }
}

void DualJoystickTouchContoller::fixedUpdate() {
    engine::InputSystem* in = engine::InputSystem::current();
    if (!in) return;
    // Both comparisons below are strict, so on a 1280-pixel screen a finger at exactly x = 640
    // changes neither id.
    const int half = engine::Camera::screenWidth() / 2;
    for (const engine::Touch& t : in->touches()) {
        if (t.phase == engine::TouchPhase::Began) {
            if (t.position.x < static_cast<float>(half)) {
                // A second finger in this half takes over the id, so lifting the first no longer
                // hides the stick.
                leftSideFingerID = t.fingerId;
                if (leftJoystick) showJoystickForTouch(*leftJoystick, t);
            } else if (t.position.x > static_cast<float>(half)) {
                rightSideFingerID = t.fingerId;
                if (rightJoystick) showJoystickForTouch(*rightJoystick, t);
            }
        } else if (t.phase == engine::TouchPhase::Ended) {
            // A cancelled touch leaves the joystick as it is.
            if (t.fingerId == leftSideFingerID) {
                setShown(leftJoystickBackgroundImage, leftJoystickAlwaysVisible);
                setShown(leftJoystickHandleImage, leftJoystickAlwaysVisible);
            }
            // Ids are kept after a lift, so both sides can hold the same number once it is reused;
            // a separate test, not an else, covers that.
            if (t.fingerId == rightSideFingerID) {
                setShown(rightJoystickBackgroundImage, rightJoystickAlwaysVisible);
                setShown(rightJoystickHandleImage, rightJoystickAlwaysVisible);
            }
        }
    }
}

void DualJoystickTouchContoller::inspect(engine::Inspector& in) {
    in.field("leftJoystickBackgroundImage", leftJoystickBackgroundImage);
    in.field("rightJoystickBackgroundImage", rightJoystickBackgroundImage);
    in.field("leftJoystickAlwaysVisible", leftJoystickAlwaysVisible);
    in.field("rightJoystickAlwaysVisible", rightJoystickAlwaysVisible);
    in.field("leftJoystickHandleImage", leftJoystickHandleImage);
    in.field("rightJoystickHandleImage", rightJoystickHandleImage);
    in.field("leftJoystick", leftJoystick);
    in.field("rightJoystick", rightJoystick);
    in.field("leftSideFingerID", leftSideFingerID);
    in.field("rightSideFingerID", rightSideFingerID);
}

}  // namespace game
