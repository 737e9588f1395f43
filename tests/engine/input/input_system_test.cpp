/*
 * Feeds made-up SDL events and injected input to the input system and checks what the static Input
 * queries answer. Events are queued first, and a headless or timed frame then samples them, so a
 * query shows new input after a frame has run. Touches cover mouse, fingers and injection, and
 * physics steps get a view of them apart from the one frame updates see. The rest covers keys, the
 * keyboard as two sticks, gamepads and injected sticks. The fixture resets the clock and registers
 * a fresh system for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::StickSide;
using engine::TouchPhase;
using engine::Vec2;

// Coordinates are window units from the top left, as SDL reports them. The which value is the
// mouse id, and passing SDL_TOUCH_MOUSEID makes the event one that SDL derives from a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Takes positions as fractions of the window, 0 to 1 from the top left, unlike the mouse helpers.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Fills in the scancode and leaves the key symbol at zero, so the tests depend on keys being
// recognized by scancode.
SDL_Event key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event axis(SDL_JoystickID pad, SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
}

struct InputTest : ::testing::Test {
    void SetUp() override {
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Engine::resetTime();
        eng.addSystem(input);
        // Window size first, drawable size second. With both equal, mouse coordinates keep their
        // scale and just have y flipped.
        input.setWindowSize(800, 600, 800, 600);
    }
    engine::Engine eng;
    engine::InputSystem input;
};

TEST_F(InputTest, MouseDrivesFingerZeroWithBottomLeftOrigin) {
    input.handleEvent(mouseButton(true, 100, 50));
    eng.headlessFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    auto t = Input::getTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // Rows are counted from 0, so the flip is 600 - 1 - 50 = 549.
    EXPECT_EQ(t.position, (Vec2{100, 549})) << "row 50 from the top of a 600 pixel window";

    eng.headlessFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);

    input.handleEvent(mouseMotion(110, 40));
    input.handleEvent(mouseMotion(130, 30));
    eng.headlessFrame();
    t = Input::getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vec2{130, 569}));
    // Measured from the last sampled position: 130 - 100 = 30 across, and 569 - 549 = 20 upwards.
    EXPECT_EQ(t.deltaPosition, (Vec2{30, 20})) << "both motions of the frame add up";

    input.handleEvent(mouseButton(false, 130, 30));
    eng.headlessFrame();
    // A lifted touch stays listed for one frame with the phase Ended, so that game code can see
    // the release, and is gone in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    eng.headlessFrame();
    EXPECT_EQ(Input::touchCount(), 0);

    input.handleEvent(mouseMotion(10, 10));
    eng.headlessFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "moving without the button is no touch";
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 589}));
}

TEST_F(InputTest, HighDensityWindowsReportDrawablePixels) {
    input.setWindowSize(400, 300, 800, 600);
    input.handleEvent(mouseButton(true, 100, 50));
    eng.headlessFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Drawable pixels are twice the window units here: x is 100 * 2 = 200, and y is 600 - 1 - 50 *
    // 2 = 499.
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{200, 499}));
}

TEST_F(InputTest, SyntheticMouseEventsFromTouchesAreIgnored) {
    input.handleEvent(mouseButton(true, 100, 100, SDL_TOUCH_MOUSEID));
    input.handleEvent(mouseMotion(120, 100, SDL_TOUCH_MOUSEID));
    input.handleEvent(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    eng.headlessFrame();
    ASSERT_EQ(Input::touchCount(), 1) << "only the finger, not its mouse echo";
    const auto t = Input::getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.fingerId, 0) << "the first finger down gets id 0, as on a phone";
    // The fraction spans the first to the last pixel, hence 799 and 599. A y of 0.25 from the top
    // becomes 0.75 from the bottom.
    EXPECT_NEAR(t.position.x, 0.5f * 799, 1e-3);
    EXPECT_NEAR(t.position.y, 0.75f * 599, 1e-3);

    input.handleEvent(finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
    input.handleEvent(mouseButton(false, 100, 100, SDL_TOUCH_MOUSEID));
    eng.headlessFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::findTouch(0)->phase, TouchPhase::Stationary) << "the echo's release lifts nothing";
    ASSERT_NE(Input::findTouch(1), nullptr);
    EXPECT_EQ(Input::findTouch(1)->phase, TouchPhase::Began);

    input.handleEvent(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    eng.headlessFrame();
    EXPECT_EQ(Input::findTouch(0)->phase, TouchPhase::Ended);
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsSeenDownThenUp) {
    // A finger moves on by one press or release per frame, so the Ended waits for the second frame
    // and brings its own position with it.
    Input::injectTouch(3, TouchPhase::Began, 10, 20);
    Input::injectTouch(3, TouchPhase::Ended, 12, 22);
    eng.headlessFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{10, 20}));
    eng.headlessFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{12, 22}));
    eng.headlessFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Records the phase of finger 5 as every physics step and frame update sees it.
class PhaseRecorder : public engine::Component {
    ENGINE_COMPONENT("PhaseRecorder")
public:
    std::vector<std::string> seen;
    void fixedUpdate() override { record("step"); }
    void update() override { record("frame"); }

private:
    void record(const char* who) {
        const auto* t = Input::findTouch(5);
        // Indexed by the numeric value of the phase, so the names have to stay in the order of the
        // TouchPhase enumerators.
        static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        seen.push_back(std::string(who) + ":" + (t ? kNames[static_cast<int>(t->phase)] : "none"));
    }
};

TEST_F(InputTest, BeganAndEndedAreSeenOnceByThePhysicsStepsOfAFrame) {
    auto& rec = eng.scene().createObject("rec").addComponent<PhaseRecorder>();
    eng.frame(0.0);  // start
    rec.seen.clear();

    Input::injectTouch(5, TouchPhase::Began, 100, 100);
    // 0.061 s holds three steps of 0.02 s and leaves 0.001 s over, which gives the later 0.04 s
    // frames some room above their two steps. The first step takes the Began and the others see
    // the finger resting, while the frame update sees Began whatever the number of steps.
    eng.frame(0.061);  // three steps
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"step:Began", "step:Stationary", "step:Stationary", "frame:Began"}));
    rec.seen.clear();

    Input::injectTouch(5, TouchPhase::Moved, 120, 100);
    eng.frame(0.04);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"step:Moved", "step:Stationary", "frame:Moved"}));
    rec.seen.clear();

    Input::injectTouch(5, TouchPhase::Ended, 120, 100);
    eng.frame(0.04);
    // The first step uses up the release, so for the second one the finger no longer exists.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"step:Ended", "step:none", "frame:Ended"}));
}

TEST_F(InputTest, AFrameWithoutPhysicsStepsHandsTheTapToTheNextStep) {
    auto& rec = eng.scene().createObject("rec").addComponent<PhaseRecorder>();
    eng.frame(0.0);
    rec.seen.clear();
    Input::injectTouch(5, TouchPhase::Began, 100, 100);
    Input::injectTouch(5, TouchPhase::Ended, 100, 100);
    // Time adds up over the frames: 0.005 and 0.010 s make no step, 0.025 s makes one and leaves
    // 0.005 s, and the last 0.02 s makes another. The frame updates have seen the whole tap by
    // then, yet the steps still receive Began and Ended in order, one per step.
    eng.frame(0.005);  // no step yet
    eng.frame(0.005);  // still none: the release is sampled
    eng.frame(0.015);  // one step
    eng.frame(0.02);   // one step
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"frame:Began", "frame:Ended", "step:Began", "frame:none",
                                                  "step:Ended", "frame:none"}));
}

TEST_F(InputTest, KeysByNameFromEventsAndInjection) {
    input.handleEvent(key(SDL_SCANCODE_SPACE, true));
    // Key names are matched without regard to case: this one is injected in lower case and asked
    // for with a capital below.
    Input::injectKey("escape", true);
    eng.headlessFrame();
    EXPECT_TRUE(Input::getKeyDown("Space"));
    EXPECT_TRUE(Input::getKey("space"));
    EXPECT_TRUE(Input::getKeyDown("Escape"));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::getKey("F1"));

    eng.headlessFrame();
    EXPECT_FALSE(Input::getKeyDown("Space"));
    EXPECT_TRUE(Input::getKey("Space"));

    input.handleEvent(key(SDL_SCANCODE_SPACE, false));
    input.handleEvent(key(SDL_SCANCODE_F1, true));
    input.handleEvent(key(SDL_SCANCODE_F1, false));
    eng.headlessFrame();
    EXPECT_TRUE(Input::getKeyUp("Space"));
    EXPECT_FALSE(Input::getKey("Space"));
    EXPECT_TRUE(Input::getKeyDown("F1")) << "a quick tap is down for a frame";
    eng.headlessFrame();
    EXPECT_TRUE(Input::getKeyUp("F1")) << "and up the next";
    EXPECT_FALSE(Input::getKey("F1"));
}

TEST_F(InputTest, KeyboardLayoutFeedsBothPlayersSticks) {
    struct Case {
        std::vector<const char*> keys;
        Vec2 p1, p2;
    };
    // One over the square root of two. Two keys at right angles give a stick of length 1, not
    // 1.41.
    const float d = 0.70710678f;
    // W, A, S and D move player 1, the arrow keys player 2. Opposite keys cancel out, so A with D
    // reads as a released stick.
    const std::vector<Case> cases = {
        {{"W"}, {0, 1}, {0, 0}},
        {{"W", "D"}, {d, d}, {0, 0}},
        {{"A", "S"}, {-d, -d}, {0, 0}},
        {{"A", "D"}, {0, 0}, {0, 0}},
        {{"Left"}, {0, 0}, {-1, 0}},
        {{"Up", "Right", "S"}, {0, -1}, {d, d}},
    };
    for (const auto& c : cases) {
        for (const char* k : c.keys) Input::injectKey(k, true);
        eng.headlessFrame();
        const Vec2 p1 = Input::playerStick(1), p2 = Input::playerStick(2);
        EXPECT_NEAR(p1.x, c.p1.x, 1e-5);
        EXPECT_NEAR(p1.y, c.p1.y, 1e-5);
        EXPECT_NEAR(p2.x, c.p2.x, 1e-5);
        EXPECT_NEAR(p2.y, c.p2.y, 1e-5);
        EXPECT_EQ(Input::virtualStick(StickSide::Left).held, c.p1.sqrLength() > 0);
        EXPECT_EQ(Input::virtualStick(StickSide::Right).value, p2);
        // Releasing the keys and running a frame keeps one case from leaking into the next.
        for (const char* k : c.keys) Input::injectKey(k, false);
        eng.headlessFrame();
        EXPECT_EQ(Input::playerStick(1), (Vec2{}));
        EXPECT_FALSE(Input::virtualStick(StickSide::Right).held);
    }
}

TEST_F(InputTest, GamepadsMapToPlayersWithADeadZone) {
    // Pads take player slots in the order they are attached, whatever their SDL id: 42 drives
    // player 1 and 7 player 2. With both slots taken the answer is -1.
    EXPECT_EQ(input.attachGamepad(42), 0);
    EXPECT_EQ(input.attachGamepad(7), 1);
    EXPECT_EQ(input.attachGamepad(9), -1) << "two players, two pads";

    input.handleEvent(axis(42, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    input.handleEvent(axis(42, SDL_CONTROLLER_AXIS_LEFTY, 0));
    input.handleEvent(axis(7, SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed up
    eng.headlessFrame();
    EXPECT_NEAR(Input::playerStick(1).x, 1, 1e-4);
    EXPECT_NEAR(Input::playerStick(2).y, 1, 1e-4) << "SDL's down-pointing y is flipped";
    EXPECT_TRUE(Input::virtualStick(StickSide::Left).held);
    EXPECT_TRUE(Input::virtualStick(StickSide::Right).held);

    // Inside the dead zone the stick reads as released, like a lifted finger.
    input.handleEvent(axis(42, SDL_CONTROLLER_AXIS_LEFTX, 3000));
    eng.headlessFrame();
    EXPECT_EQ(Input::playerStick(1), (Vec2{}));
    EXPECT_FALSE(Input::virtualStick(StickSide::Left).held);

    // Beyond it the range is rescaled: 0.6 with a 0.2 dead zone reads 0.5.
    input.handleEvent(axis(42, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(-0.6f * 32767)));
    eng.headlessFrame();
    // The sign survives the rescaling: (0.6 - 0.2) / (1 - 0.2) = 0.5, to the left.
    EXPECT_NEAR(Input::playerStick(1).x, -0.5f, 1e-3);

    // A pad that goes away frees its player; the next one takes the slot.
    input.detachGamepad(42);
    eng.headlessFrame();
    EXPECT_EQ(Input::playerStick(1), (Vec2{}));
    EXPECT_EQ(input.attachGamepad(11), 0);
    input.handleEvent(axis(42, SDL_CONTROLLER_AXIS_LEFTX, 32767));  // the old pad is unknown now
    eng.headlessFrame();
    EXPECT_EQ(Input::playerStick(1), (Vec2{}));
}

TEST_F(InputTest, InjectedSticksOverrideUntilReleased) {
    input.attachGamepad(3);
    input.handleEvent(axis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Input::injectStick(StickSide::Left, -0.3f, 0.4f);
    eng.headlessFrame();
    // The value comes back exactly as injected, although its length is 0.5, so the dead zone
    // rescaling of the pads does not apply to it.
    EXPECT_EQ(Input::virtualStick(StickSide::Left).value, (Vec2{-0.3f, 0.4f}));
    EXPECT_TRUE(Input::virtualStick(StickSide::Left).held);
    Input::injectStick(StickSide::Right, 3, 4);
    eng.headlessFrame();
    // (3, 4) has length 5, so it is scaled down to (0.6, 0.8), which keeps its direction.
    EXPECT_NEAR(Input::virtualStick(StickSide::Right).value.x, 0.6f, 1e-5) << "clamped to length 1";
    Input::releaseStick(StickSide::Left);
    Input::releaseStick(StickSide::Right);
    eng.headlessFrame();
    EXPECT_NEAR(Input::virtualStick(StickSide::Left).value.x, 1, 1e-4) << "back to the pad";
    // No pad is attached for player 2, so releasing the injected stick leaves this side with no
    // input at all.
    EXPECT_FALSE(Input::virtualStick(StickSide::Right).held);
    EXPECT_EQ(engine::parseStickSide("Right"), StickSide::Right);
    EXPECT_FALSE(engine::parseStickSide("middle").has_value());
}

// Uses no fixture, so no input system is registered. The static queries must then answer as if
// nothing were pressed.
TEST(InputWithoutSystem, ReadsAsIdle) {
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getKey("A"));
    EXPECT_FALSE(Input::virtualStick(StickSide::Left).held);
    Input::injectTouch(0, TouchPhase::Began, 1, 1);  // dropped, no crash
}

}  // namespace
