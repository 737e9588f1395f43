#pragma once
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/input/input_system.h"

namespace engine {

// What game code reads: the touches, keys and sticks sampled at the start of the frame by the
// engine's InputSystem (see there for the rules). Inside a physics step the touches and key
// presses are the step's own view. Without an InputSystem everything reads as idle.
class Input {
public:
    static int touchCount();
    static Touch getTouch(int index);        // 0 <= index < touchCount()
    static std::span<const Touch> touches();
    static const Touch* findTouch(int fingerId);
    static Vec2 mousePosition();             // screen pixels, origin bottom left
    static Vec2 scrollDelta();               // wheel notches this frame, +y away from the user

    static bool getKey(std::string_view name);      // held
    static bool getKeyDown(std::string_view name);  // pressed since the last sample
    static bool getKeyUp(std::string_view name);
    static bool anyKeyDown();
    // Any of several names for one action (a key and a pad button).
    static bool getAnyKeyDown(std::initializer_list<std::string_view> names);
    static bool getAnyKeyUp(std::initializer_list<std::string_view> names);

    static Vec2 playerStick(int player);  // 1 or 2
    static VirtualStick virtualStick(StickSide side);

    // Injection, applied when the next frame samples (the --input script calls these).
    static void injectTouch(int fingerId, TouchPhase phase, float x, float y);
    static void injectKey(std::string_view name, bool down);
    static void injectStick(StickSide side, float x, float y);
    static void releaseStick(StickSide side);
    static void injectScroll(Vec2 delta, Vec2 screenPosition);
};

}  // namespace engine
