/*
 * Tests the on-screen joysticks from raw input to the vector that steers a fighter. Some tests
 * call OnDrag directly to check the arithmetic; the others inject touches, SDL events, stick
 * values or keys and run a frame, so that the input passes through the controller to the joystick
 * of the matching half. Positions are screen pixels with y up, and a background is placed by its
 * bottom right corner. Each test builds its joysticks first and runs one frame before sending
 * input.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/joystick_dual_controller.h"
#include "game/fighter/joystick_left.h"
#include "game/fighter/joystick_right.h"
#include "game/fighter/joystick_right_controller.h"

namespace game {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// Builds a 200 x 200 background with a knob image as its child. The child exists before the
// joystick component is added, and the position and the fixed flag are set before the first frame.
template <class J>
J& makeJoystick(engine::Scene& s, const char* name, Vec2 bottomRight, bool fixed) {
    auto& bg = s.createObject(name);
    bg.addComponent<engine::SpriteRenderer>();
    s.createObject("Knob", &bg).addComponent<engine::SpriteRenderer>();
    auto& j = bg.addComponent<J>();
    j.place(bottomRight, {200, 200});
    j.joystickStaysInFixedPosition = fixed;
    return j;
}

// A 1280 x 720 screen, a joystick in each half and the two-joystick controller.
class JoystickTest : public ::testing::Test {
protected:
    // The screen size is set before build() places anything, because the halves and the limits
    // used in these tests depend on it.
    JoystickTest() {
        engine::Camera::setScreen(1280, 720);
        eng_.addSystem(input_);
    }
    // Clears the objects while the engine and the input system still exist, since members are
    // destroyed after this body.
    ~JoystickTest() override { eng_.scene().clearAll(); }

    // Called by each test and not by the constructor, because the flags must be chosen before the
    // first frame.
    void build(bool fixed, bool alwaysVisible = false) {
        engine::Scene::BuildScope scope(eng_.scene());
        left_ = &makeJoystick<LeftJoystick>(eng_.scene(), "Left Joystick", {300, 100}, fixed);
        right_ = &makeJoystick<RightJoystick>(eng_.scene(), "Right Joystick", {1180, 100}, fixed);
        auto& c = eng_.scene().createObject("Controller").addComponent<DualJoystickTouchContoller>();
        c.leftJoystickAlwaysVisible = alwaysVisible;
        c.rightJoystickAlwaysVisible = alwaysVisible;
        controller_ = &c;
    }
    // Runs one frame per event, so the controller has handled a touch before the next one is sent.
    void touch(int finger, TouchPhase phase, Vec2 at) {
        input_.injectTouch(finger, phase, at);
        eng_.headlessFrame();
    }

    engine::Engine eng_;
    engine::InputSystem input_;
    LeftJoystick* left_ = nullptr;
    RightJoystick* right_ = nullptr;
    DualJoystickTouchContoller* controller_ = nullptr;
};

TEST_F(JoystickTest, StartRecordsTheCornersAndHidesTheImages) {
    build(true);
    eng_.headlessFrame();
    EXPECT_EQ(left_->bgImageStartPosition, (Vec2{300, 100}));
    // Index 0 is the bottom left corner and index 2 the top right one. With the corner at (300,
    // 100) and a size of 200, the background covers 100 to 300 on both axes.
    EXPECT_EQ(left_->fourCornersArray[0], (Vec2{100, 100}));
    EXPECT_EQ(left_->fourCornersArray[2], (Vec2{300, 300}));
    EXPECT_EQ(right_->backgroundPosition(), (Vec2{1180, 100}));
    EXPECT_FALSE(left_->bgImage->enabled());
    EXPECT_FALSE(left_->joystickKnobImage->enabled());
    EXPECT_EQ(controller_->leftJoystick.get(), left_);
    EXPECT_EQ(controller_->rightJoystick.get(), right_);
}

TEST_F(JoystickTest, DragBeyondTheRingCapsTheVectorAndTheKnobTravel) {
    build(true);
    eng_.headlessFrame();
    // Centre of the left background is (200, 200); half its width is 100 pixels.
    struct Case {
        Vec2 at;
        Vec2 expected;
    };
    // The reading is the offset from the centre divided by 100, with its length capped at 0.25. An
    // offset of 10 gives 0.1 and 100 is cut from 1 to 0.25; the diagonal (100, 100) keeps its
    // direction, with 0.25 / sqrt 2 = 0.1768 on each axis.
    for (const Case c : {Case{{210, 200}, {0.1f, 0}}, Case{{200, 190}, {0, -0.1f}}, Case{{300, 200}, {0.25f, 0}},
                         Case{{200, 5000}, {0, 0.25f}}, Case{{300, 300}, {0.1767767f, 0.1767767f}}}) {
        left_->OnDrag(c.at, {});
        EXPECT_TRUE(left_->IsTouching);
        EXPECT_NEAR(left_->inputVector.x, c.expected.x, 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(left_->inputVector.y, c.expected.y, 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_EQ(left_->inputVector.z, 0.0f);
        EXPECT_LE(left_->inputVector.length(), Joystick::kMaxLength + 1e-6f);
    }
    left_->OnDrag({300, 200}, {});
    // This field keeps the value from before the cap: 100 pixels over a half width of 100 is 1.
    EXPECT_FLOAT_EQ(left_->unNormalizedInput.x, 1.0f);
    EXPECT_FLOAT_EQ(left_->knobPosition().x, 200 * 0.25f / 4) << "width x 0.25 / 4 from the centre";
    EXPECT_FLOAT_EQ(left_->knobPosition().y, 0);
    // The distance is a divisor, so halving it from 4 to 2 doubles the knob's travel from 12.5 to
    // 25.
    left_->joystickHandleDistance = 2;
    left_->OnDrag({300, 200}, {});
    EXPECT_FLOAT_EQ(left_->knobPosition().x, 25);

    left_->OnPointerUp();
    EXPECT_FALSE(left_->IsTouching);
    EXPECT_EQ(left_->inputVector, (engine::Vec3{}));
    EXPECT_EQ(left_->knobPosition(), (Vec2{}));
}

TEST_F(JoystickTest, FreeBackgroundFollowsAFingerOutOfTheRingButStaysInItsHalf) {
    build(false);
    eng_.headlessFrame();
    left_->OnDrag({210, 200}, {50, 0});
    EXPECT_EQ(left_->backgroundPosition(), (Vec2{300, 100})) << "inside the ring it stays";
    // Only as far as keeps the finger on the ring's edge, so the reading keeps its direction.
    left_->OnDrag({600, 200}, {300, 40});
    // The centre moves from (200, 200) to (500, 200), which leaves the finger exactly 100 pixels
    // to its right. The 40 pixels of vertical movement in the second argument have no effect.
    EXPECT_EQ(left_->backgroundPosition(), (Vec2{600, 100}));
    EXPECT_NEAR(left_->inputVector.x, 0.25f, 1e-6f);
    left_->OnDrag({900, 900}, {300, 900});
    // The finger is far outside, so both limits apply: x stops at half of 1280, and y at 720 - 200
    // = 520.
    EXPECT_EQ(left_->backgroundPosition(), (Vec2{640, 520})) << "x within [width, half], y within [0, H - height]";
    right_->OnDrag({100, -500}, {-900, -900});
    // The position is the right edge, so the right joystick's lowest x is 640 + 200 = 840, which
    // puts its left edge on the middle line.
    EXPECT_EQ(right_->backgroundPosition(), (Vec2{840, 0}));

    left_->joystickStaysInFixedPosition = true;
    left_->OnDrag({0, 0}, {-500, -500});
    EXPECT_EQ(left_->backgroundPosition(), (Vec2{640, 520}));
}

TEST_F(JoystickTest, TouchesPickTheirSideAndTheMiddleBelongsToNeither) {
    build(false);
    eng_.headlessFrame();
    // x = 640 is exactly the middle of the screen, so neither side takes the finger.
    touch(1, TouchPhase::Began, {640, 300});
    EXPECT_EQ(controller_->leftSideFingerID, -1);
    EXPECT_EQ(controller_->rightSideFingerID, -1);
    touch(1, TouchPhase::Ended, {640, 300});

    touch(2, TouchPhase::Began, {50, 650});
    EXPECT_EQ(controller_->leftSideFingerID, 2);
    EXPECT_TRUE(left_->bgImage->enabled());
    EXPECT_FALSE(right_->bgImage->enabled());
    // Centring the ring on (50, 650) would put its corner at (150, 550); the limits change that to
    // (200, 520).
    EXPECT_EQ(left_->backgroundPosition(), (Vec2{200, 520})) << "moved to the touch, kept on screen";
    EXPECT_TRUE(left_->IsTouching) << "the finger drags the stick it brought up";

    touch(3, TouchPhase::Began, {1000, 100});
    EXPECT_EQ(controller_->rightSideFingerID, 3);
    EXPECT_TRUE(right_->bgImage->enabled());
    EXPECT_EQ(right_->backgroundPosition(), (Vec2{1100, 0})) << "centred on the finger, kept on screen";

    touch(2, TouchPhase::Ended, {50, 650});
    EXPECT_FALSE(left_->bgImage->enabled());
    EXPECT_FALSE(left_->IsTouching);
    EXPECT_TRUE(right_->bgImage->enabled());
}

// Mouse and finger drags through SDL's own events: the ring comes up centred under the pointer,
// reads nothing until it moves, then reads the drag's direction, also once the pointer has left
// the ring and the ring follows it.
TEST_F(JoystickTest, DragsSteerInEveryDirectionThroughTheEventSystem) {
    build(false);
    eng_.headlessFrame();
    struct Case {
        const char* name;
        Vec2 step;  // screen pixels per event, y up
    };
    const Case cases[] = {{"left", {-30, 0}}, {"right", {30, 0}}, {"up", {0, 30}}, {"down", {0, -30}}, {"up-left", {-21, 21}}};
    // SDL counts window rows from the top.
    auto sdlMouse = [&](Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // An ordinary mouse id. SDL marks the mouse events it makes from touches with
            // SDL_TOUCH_MOUSEID instead.
            e.motion.which = 0;
            e.motion.x = static_cast<Sint32>(at.x);
            // The rows run from 0 to 719, so y = 0 at the bottom becomes row 719.
            e.motion.y = static_cast<Sint32>(719 - at.y);
        } else {
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(719 - at.y);
        }
        input_.handleEvent(e);
    };
    auto sdlFinger = [&](Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        // SDL gives finger positions as fractions of the window from 0 to 1, with y going down, so
        // pixel 1279 becomes 1 and y is flipped.
        e.tfinger.x = at.x / 1279;
        e.tfinger.y = 1 - at.y / 719;
        input_.handleEvent(e);
    };
    for (bool mouse : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mouse ? "mouse " : "finger ") + c.name);
            auto send = [&](Uint32 mouseType, Uint32 fingerType, Vec2 at) {
                if (mouse) sdlMouse(mouseType, at);
                else sdlFinger(fingerType, at);
                eng_.headlessFrame();
            };
            // In the left half with room on all sides: eight moves of 30 to the right end at x =
            // 640, where the ring's right edge is exactly at its limit.
            const Vec2 start{400, 360};
            send(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, start);
            ASSERT_TRUE(left_->IsTouching);
            EXPECT_NEAR(left_->inputVector.length(), 0, 1e-5f) << "the first reading has no direction";
            Vec2 at = start;
            const Vec2 want = c.step.normalized();
            // Three moves cover at most 90 pixels and stay in the ring of 100. The fourth leaves
            // it, so the later moves test the direction while the ring follows.
            for (int i = 1; i <= 8; ++i) {
                at = at + c.step;
                send(SDL_MOUSEMOTION, SDL_FINGERMOTION, at);
                const Vec2 got = left_->inputVector.xy();
                ASSERT_GT(got.length(), 0.05f) << "move " << i;
                EXPECT_NEAR(got.normalized().x, want.x, 0.05f) << "move " << i;
                EXPECT_NEAR(got.normalized().y, want.y, 0.05f) << "move " << i;
            }
            EXPECT_NEAR(left_->inputVector.length(), Joystick::kMaxLength, 1e-4f) << "past the ring: capped";
            send(SDL_MOUSEBUTTONUP, SDL_FINGERUP, at);
            EXPECT_FALSE(left_->IsTouching);
            // Must be back to zero, so that the next direction starts without a trace of this one.
            EXPECT_EQ(left_->inputVector, (engine::Vec3{}));
        }
    }
}

TEST_F(JoystickTest, LaterFingerInTheSameHalfTakesTheSide) {
    build(false);
    eng_.headlessFrame();
    touch(1, TouchPhase::Began, {300, 200});
    touch(4, TouchPhase::Began, {400, 300});
    EXPECT_EQ(controller_->leftSideFingerID, 4);
    // Finger 1 no longer owns the left side, so lifting it must not hide or release the joystick
    // that finger 4 holds.
    touch(1, TouchPhase::Ended, {300, 200});
    EXPECT_TRUE(left_->bgImage->enabled()) << "lifting the earlier finger keeps it shown";
    EXPECT_TRUE(left_->IsTouching);
    touch(4, TouchPhase::Ended, {400, 300});
    EXPECT_FALSE(left_->bgImage->enabled());
    EXPECT_FALSE(left_->IsTouching);
}

TEST_F(JoystickTest, FixedJoystickShowsOnlyForTouchesOnItsBackground) {
    build(true);
    eng_.headlessFrame();
    touch(1, TouchPhase::Began, {500, 500});
    // The side is claimed by the half alone, even though the touch misses the background and the
    // joystick stays hidden and unmoved.
    EXPECT_EQ(controller_->leftSideFingerID, 1);
    EXPECT_FALSE(left_->bgImage->enabled());
    EXPECT_FALSE(left_->IsTouching);
    touch(1, TouchPhase::Moved, {250, 150});
    EXPECT_FALSE(left_->IsTouching) << "a finger that landed outside never catches it";
    touch(1, TouchPhase::Ended, {250, 150});

    // (250, 150) lies within the background's 100 to 300 square, so this finger catches the stick.
    touch(2, TouchPhase::Began, {250, 150});
    EXPECT_TRUE(left_->bgImage->enabled());
    EXPECT_TRUE(left_->joystickKnobImage->enabled());
    EXPECT_TRUE(left_->IsTouching);
    EXPECT_EQ(left_->backgroundPosition(), (Vec2{300, 100}));
    touch(2, TouchPhase::Moved, {400, 200});
    EXPECT_NEAR(left_->inputVector.x, 0.25f, 1e-6f);
    touch(2, TouchPhase::Canceled, {400, 200});
    EXPECT_FALSE(left_->IsTouching);
    EXPECT_TRUE(left_->bgImage->enabled()) << "cancelled touches leave the visibility";
}

TEST_F(JoystickTest, AlwaysVisibleJoysticksStayShown) {
    build(true, true);
    eng_.headlessFrame();
    EXPECT_TRUE(left_->bgImage->enabled());
    touch(1, TouchPhase::Began, {250, 150});
    touch(1, TouchPhase::Ended, {250, 150});
    EXPECT_TRUE(left_->bgImage->enabled());
}

TEST_F(JoystickTest, GamepadStickFeedsTheSameVectorAndReleaseLiftsIt) {
    build(true);
    eng_.headlessFrame();
    input_.injectStick(engine::StickSide::Left, {1, 0});
    eng_.headlessFrame();
    EXPECT_TRUE(left_->IsTouching);
    EXPECT_NEAR(left_->inputVector.x, 0.25f, 1e-6f);
    EXPECT_FALSE(right_->IsTouching);
    // A gamepad value is scaled by 0.25 and not cut off: 0.4 gives 0.1, while a finger at 0.4 of
    // the ring would already read the capped 0.25.
    input_.injectStick(engine::StickSide::Left, {0, 0.4f});
    eng_.headlessFrame();
    EXPECT_NEAR(left_->inputVector.y, 0.1f, 1e-6f);
    EXPECT_NEAR(left_->GetInputDirection().y, 0.1f, 1e-6f);
    input_.releaseStick(engine::StickSide::Left);
    eng_.headlessFrame();
    EXPECT_FALSE(left_->IsTouching);
    EXPECT_EQ(left_->inputVector, (engine::Vec3{}));

    // The two-player keyboard: arrows drive the right stick.
    input_.injectKey("Left", true);
    eng_.headlessFrame();
    EXPECT_TRUE(right_->IsTouching);
    EXPECT_LT(right_->inputVector.x, 0);
    // Releasing the key must also end the touch state, just as releasing the stick does.
    input_.injectKey("Left", false);
    eng_.headlessFrame();
    EXPECT_FALSE(right_->IsTouching);
}

TEST_F(JoystickTest, HiddenOtherSideHandsItsStickOver) {
    build(true);
    eng_.headlessFrame();
    // With the left joystick's object inactive, the D key has to move the right one instead.
    left_->gameObject().setActive(false);
    input_.injectKey("D", true);
    eng_.headlessFrame();
    EXPECT_TRUE(right_->IsTouching);
    EXPECT_GT(right_->inputVector.x, 0);
}

TEST(RightOnlyController, HandlesOnlyTheRightHalf) {
    engine::Engine eng;
    engine::InputSystem input;
    eng.addSystem(input);
    engine::Camera::setScreen(1280, 720);
    RightJoystick* right = nullptr;
    RightJoystickTouchContoller* c = nullptr;
    {
        engine::Scene::BuildScope scope(eng.scene());
        right = &makeJoystick<RightJoystick>(eng.scene(), "Right Joystick", {1180, 100}, false);
        c = &eng.scene().createObject("Controller").addComponent<RightJoystickTouchContoller>();
    }
    eng.headlessFrame();
    EXPECT_FALSE(right->bgImage->enabled());
    input.injectTouch(1, TouchPhase::Began, {100, 100});
    eng.headlessFrame();
    // A touch in the left half leaves the ID at -1, which means that no finger is held.
    EXPECT_EQ(c->rightSideFingerID, -1);
    EXPECT_FALSE(right->bgImage->enabled());
    input.injectTouch(2, TouchPhase::Began, {900, 400});
    eng.headlessFrame();
    EXPECT_EQ(c->rightSideFingerID, 2);
    EXPECT_TRUE(right->bgImage->enabled());
    input.injectTouch(2, TouchPhase::Ended, {900, 400});
    eng.headlessFrame();
    EXPECT_FALSE(right->bgImage->enabled());
    // This test has no fixture, so it clears the scene itself while the input system and the
    // engine still exist.
    eng.scene().clearAll();
}

}  // namespace
}  // namespace game
