#pragma once
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SelectMapManager;

// The level panel the main menu opens from its level choice: every level with its picture, name
// and price (the level files), a row that scrolls by drag, mouse wheel and the Left /
// Right / Page / Home / End keys, and up to two levels offered for rewarded videos. Choosing an
// open level starts "TEST" on it; INTRO plays the intro. Built closed: switching `root` on opens
// it (and rebuilds it from the store), switching it off closes it.
struct MapSelectPanel {
    engine::GameObject* root = nullptr;
    SelectMapManager* manager = nullptr;
};
MapSelectPanel addMapSelectPanel(engine::Scene& scene);

// Gives the main menu's level choice this panel: its close button and Escape go back to the hub,
// and the hub's not-enough-coins animation plays for a level that cannot be paid.
void installMapSelectPanel();

}  // namespace game
