#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

enum class StickSide { Left = 0, Right = 1 };

// "left" / "right" (any case); nothing for anything else.
inline std::optional<StickSide> parseStickSide(std::string_view name) {
    auto eq = [&](std::string_view w) {
        if (name.size() != w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i)
            if ((name[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (eq("left")) return StickSide::Left;
    if (eq("right")) return StickSide::Right;
    return std::nullopt;
}

// What an on-screen joystick reads when no finger drives it: a stick vector (each axis -1..1,
// length at most 1) and whether something holds it. A gamepad stick back in its dead zone, or
// a released key, counts as a lifted finger.
struct VirtualStick {
    Vec2 value{};
    bool held = false;
    bool injected = false;  // set through the automation interface rather than by keys or a pad
};

}  // namespace engine
