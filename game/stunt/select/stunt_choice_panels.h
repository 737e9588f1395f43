#pragma once
#include <functional>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace game {

class CharacterSelectManager;
class GUIManager;
class VehicleSelectManager;

// The play screen's two sliding choice panels on a canvas of their own, built from
// tuning/stunt_unlocks.json: a vertical list that scrolls by drag, mouse wheel and the Up / Down /
// Page / Home / End keys, one row per vehicle or character. A locked row is covered by its unlock
// button, so only an owned row can be chosen.
struct StuntChoicePanels {
    VehicleSelectManager* vehicles = nullptr;
    CharacterSelectManager* characters = nullptr;
};
StuntChoicePanels addStuntChoicePanels(engine::Scene& scene);
// Puts the panels behind the play screen's vehicle and character buttons: they open and close
// them, the vehicle badge counts what the balance can buy, a choice closes through the play
// screen (which refreshes its badge), and coins spent or missing show on its coin label.
void connectChoicePanels(GUIManager& gui, const StuntChoicePanels& panels);

// The picture of vehicle `index` (0..10), drawn from its tuning: body, parts and wheels.
engine::Sprite vehicleIconSprite(int index);

}  // namespace game
