#pragma once
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}

// The title menu and option screen's buttons: sprites with colliders whose object name (or, for a
// few, tag) picks the action. The controller hands every beginning touch to menuCheckTouch.

// Makes the controller route its touches here (idempotent).
void installMenuTouch();

// A touch at a screen position (pixels, bottom-left origin): the button under it, if any, acts.
void menuCheckTouch(Skirmish::GameManager& gm, engine::Vec3 screenPosition);

// The button under a screen position, seen by the controller's camera (the main one when it has
// none); the nearest to the camera when several overlap. Null when the point hits no collider.
engine::GameObject* menuButtonAt(const Skirmish::GameManager& gm, engine::Vec3 screenPosition);

// The option screen's line that says why "Go" refused to start.
inline constexpr const char* kGoLockedName = "Go locked";

// Runs every action whose button matches this name or tag, in table order.
void menuPress(Skirmish::GameManager& gm, std::string_view name, std::string_view tag);

// Menu panels and sprites are shown and hidden by object and renderer together.
void menuSetShown(engine::GameObject& object, bool shown);
// Every object of that name, active or not (the named panels and sprites of the menu).
void menuShowAll(engine::Scene& scene, std::string_view name, bool shown);

}  // namespace game
