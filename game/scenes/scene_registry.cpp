#include "game/scenes/scene_registry.h"

#include "engine/core/scene_manager.h"

namespace game {

void registerGameScenes(engine::SceneManager& scenes) {
    (void)scenes;
}

void validateGameData() {}

}  // namespace game
