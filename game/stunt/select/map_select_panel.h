#pragma once
#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SelectMapManager;

// The level panel the main menu opens from its level choice: every level with its picture, name
// and price (the level files), a row that scrolls by drag, mouse wheel and the Left /
// Right / Page / Home / End keys, and up to two levels offered for rewarded videos. Choosing an
// open level starts "TEST" on it. Built closed; `open` shows it.
struct MapSelectPanel {
    engine::GameObject* root = nullptr;
    SelectMapManager* manager = nullptr;
    std::function<void()> open;
    std::function<void()> close;
};
MapSelectPanel addMapSelectPanel(engine::Scene& scene);

}  // namespace game
