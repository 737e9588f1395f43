#pragma once
#include <functional>

namespace engine {
class GameObject;
class Scene;
class Sprite;
}  // namespace engine

namespace game {

class SelectMapManager;

// The level panel the main menu opens from its level choice: every level with its picture, name
// and price (tuning/stunt_unlocks.json), a row that scrolls by drag, mouse wheel and the Left /
// Right / Page / Home / End keys, and up to two levels offered for rewarded videos. Choosing an
// open level starts "TEST" on it. Built closed; `open` shows it.
struct MapSelectPanel {
    engine::GameObject* root = nullptr;
    SelectMapManager* manager = nullptr;
    std::function<void()> open;
    std::function<void()> close;
};
MapSelectPanel addMapSelectPanel(engine::Scene& scene);

// A stunt level's picture: its sky and ground drawn from its level file.
engine::Sprite levelThumbnail(int level);

}  // namespace game
