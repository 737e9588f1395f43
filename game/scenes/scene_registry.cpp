#include "game/scenes/scene_registry.h"

#include "game/core/endgame.h"

#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene_manager.h"
#include "game/arena/arena_builder.h"
#include "game/arena/limite_de_la_map.h"
#include "game/core/game_begin.h"
#include "game/core/game_manager.h"
#include "game/prefabs/weapon_prefabs.h"
#include "game/fighter/computer_opponent.h"
#include "game/prefabs/fighter_prefab.h"
#include "game/scenes/duel_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/stunt_scene.h"

namespace game {

void registerGameScenes(engine::SceneManager& scenes) {
    installComputerOpponent();
    scenes.registerScene("Menu", buildMenuScene);
    scenes.registerScene("Menu 1", buildVersusScene);
    scenes.registerScene("duel 1", buildDuelScene);
    scenes.registerScene("duel", buildDuelScene);
    scenes.registerScene("game", buildDuelScene);
    scenes.registerScene("TEST", buildStuntScene);
}

void validateGameData() {
    // The ladder draws its opponents from this table; without names it cannot run.
    const auto names = Skirmish::GameManager::loadNames(engine::readTextFile(engine::assetPath("names.csv")));
    if (names.empty()) throw engine::DataError("names.csv: member Name is missing or has no entries");
    // Every arena the match set-up can build, and the scene's boundary walls.
    for (const std::string& file : GameBegin::arenaFiles()) ArenaBuilder::validate(file);
    LimiteDeLaMap::validate();
    validateWeaponTuning();
    validateFighterTuning();
    validateStuntData();
    endgame::storePageAddress();  // the rating prompt's link
}

}  // namespace game
