#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/input/virtual_stick.h"

namespace engine {

// Collects SDL events and injected input between frames and samples them once per frame
// (beginFrame). Add it to the engine before every system that reads input.
//
// Touches: real SDL fingers, and the left mouse button as finger 0, so the game plays with a
// mouse. Mouse events that SDL synthesises from touches are ignored (the finger events carry
// them). A touch that begins and ends between two samples is seen as Began in one frame and
// Ended in the next, so no tap is lost.
//
// Physics steps see their own view: a Began or Ended phase is seen by the frame's updates and by
// the first physics step after the sample, never by a second step, so a tap is handled once
// however many steps a frame runs (a frame that runs no step hands it to the next step).
//
// Sticks per player (vectors of length at most 1, y up):
//   player 1: left stick of the first gamepad, or the keys W A S D;
//   player 2: left stick of the second gamepad, or the arrow keys.
// Keys are named by their position on a US keyboard (SDL scancode names: "A", "W", "Left",
// "Space", "Escape", "F1"), so W A S D sit under the same fingers on any layout.
// The virtual stick "left" follows player 1 and "right" player 2, unless the automation
// interface sets that stick directly (injectStick) until it releases it.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* current();

    // The window in SDL's coordinates (points) and its drawable size in pixels (high-DPI windows
    // differ). Touch positions are in pixels. Until this is called the render layer's screen size
    // is used with one pixel per point.
    void setWindowSize(int pointsWidth, int pointsHeight, int pixelWidth, int pixelHeight);
    int pixelWidth() const;
    int pixelHeight() const;

    // The app's event loop hands every SDL event over; the rest is ignored.
    void handleEvent(const SDL_Event& event);

    // Injection for the automation interface and tests; applied at the next sample, in order.
    void injectTouch(int fingerId, TouchPhase phase, Vec2 screenPosition);
    void injectKey(std::string_view name, bool down);
    void injectStick(StickSide side, Vec2 value);
    void releaseStick(StickSide side);
    // A mouse-wheel turn at a screen point (pixels, origin bottom left): +y away from the user.
    void injectScroll(Vec2 delta, Vec2 screenPosition);

    // Gamepads take the lowest free player slot (0 -> player 1, 1 -> player 2) when attached.
    // handleEvent opens pads on SDL_CONTROLLERDEVICEADDED and attaches them; attachGamepad alone
    // serves pads opened elsewhere (and tests, with any instance id).
    int attachGamepad(SDL_JoystickID instanceId);  // the slot, or -1 when both are taken
    void detachGamepad(SDL_JoystickID instanceId);
    int gamepadCount() const;
    // Radial dead zone of the gamepad sticks (0..1); the rest is rescaled to 0..1.
    void setDeadZone(float deadZone) { deadZone_ = deadZone; }
    float deadZone() const { return deadZone_; }

    // --- sampled state (the Input facade reads these)
    std::span<const Touch> touches() const;  // the frame's view, or the physics view inside a step
    const Touch* findTouch(int fingerId) const;
    Vec2 mousePosition() const { return mousePosition_; }
    // The wheel's turn since the previous sample, in notches (+y away from the user, +x right).
    Vec2 scrollDelta() const { return scroll_; }
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    bool anyKeyDown() const;
    Vec2 playerStick(int player) const;  // 1 or 2; zero for anything else
    VirtualStick virtualStick(StickSide side) const { return sticks_[static_cast<int>(side)]; }

    void beginFrame() override;
    void afterFixedStep() override;

    // Key names compare without case ("escape" is "Escape").
    static bool sameKeyName(std::string_view a, std::string_view b);
    // The key name a gamepad button reads as: player 1..2 and SDL's button name, "Pad1 A".
    static std::string padKeyName(int player, std::string_view button);

private:
    struct PendingTouch {
        int fingerId;
        TouchPhase phase;
        Vec2 position;
    };
    struct PendingKey {
        std::string name;
        bool down;
    };
    struct StepTouch {
        Touch touch;
        bool beganPending = false;   // the next step still has to see Began
        bool endPending = false;     // the finger lifted; a step has to see it
        TouchPhase endPhase = TouchPhase::Ended;
        bool moved = false;          // moved since the last step
    };
    struct StepKey {
        std::string name;
        bool down;  // a down, else an up
    };
    struct FingerSlot {
        SDL_TouchID device;
        SDL_FingerID finger;
        int fingerId;
    };
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;  // null when opened elsewhere
        float axisX = 0, axisY = 0;
        std::array<bool, 4> dpad{};  // up, down, left, right
    };

    void sampleTouches();
    void sampleKeys();
    void sampleSticks();
    void rebuildStepView();
    Vec2 windowToScreen(float x, float y) const;
    int allocateFingerId() const;
    bool fingerInUse(int id) const;
    void queueKey(std::string name, bool down);
    void closeGamepads();
    Vec2 keyboardStick(int player) const;
    Vec2 padStick(int player) const;
    static bool containsKey(const std::vector<std::string>& keys, std::string_view name);
    static void eraseKey(std::vector<std::string>& keys, std::string_view name);

    int pointsW_ = 0, pointsH_ = 0, pixelW_ = 0, pixelH_ = 0;

    std::vector<PendingTouch> pendingTouches_;
    std::vector<PendingTouch> deferredTouches_;
    std::vector<Touch> frameTouches_;
    std::vector<StepTouch> stepState_;
    std::vector<Touch> stepTouches_;
    std::vector<int> blockedFingers_;
    std::vector<FingerSlot> fingers_;
    bool mouseDown_ = false;
    Vec2 mousePosition_{};
    Vec2 pendingScroll_{}, scroll_{};
    bool pendingScrollAt_ = false;
    Vec2 pendingScrollPosition_{};

    std::vector<PendingKey> pendingKeys_;
    std::vector<PendingKey> deferredKeys_;
    std::vector<std::string> held_;
    std::vector<std::string> downs_;
    std::vector<std::string> ups_;
    std::vector<StepKey> stepKeys_;

    std::array<Pad, 2> pads_{};
    float deadZone_ = 0.2f;
    struct Injected {
        bool held = false;
        Vec2 value{};
    };
    std::array<Injected, 2> injectedLive_{};  // latest injection, applied at the next sample
    std::array<Injected, 2> injected_{};
    std::array<VirtualStick, 2> sticks_{};
    std::array<Vec2, 2> playerSticks_{};
};

}  // namespace engine
