#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// Registers every scene of the game, in build order: index 0 is the menu the game starts in.
void registerGameScenes(engine::SceneManager& scenes);

// Loads and checks every data file the scenes use, so broken data stops the start with a clear
// message (engine::DataError) instead of failing in the middle of a match.
void validateGameData();

}  // namespace game
