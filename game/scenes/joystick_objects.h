#pragma once
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The on-screen stick's size on the 1280 x 720 reference screen.
inline constexpr float kStickSize = 220;

// The stick's ring and knob; the caller adds its Joystick kind and places it.
engine::GameObject& addJoystickObject(engine::Scene& scene, const char* name);

template <class J>
J& addJoystick(engine::Scene& scene, const char* name, engine::Vec2 bottomRight) {
    auto& j = addJoystickObject(scene, name).template addComponent<J>();
    j.place(bottomRight, {kStickSize, kStickSize});
    return j;
}

}  // namespace game
