/*
 * Binds scene names to the functions that build them, and puts the game's data through the check
 * that belongs to each system. Registration also installs the computer opponent and the map select
 * panel. The checks cover arenas, boundary walls, weapons, fighters, stunt levels and the rating
 * prompt's address.
 */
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
#include "game/scenes/versus_scene.h"
#include "game/stunt/intro/intro_scene.h"
#include "game/stunt/select/level_choice_scene.h"
#include "game/stunt/select/map_select_panel.h"
#include "game/survival/survival_spawner.h"
#include "game/survival/survivor_map_generation.h"

namespace game {

void registerGameScenes(engine::SceneManager& scenes) {
    installComputerOpponent();
    installMapSelectPanel();
    // The order of these calls sets the build index, so a scene inserted higher up shifts the
    // index of those after it.
    scenes.registerScene("Menu", buildMenuScene);
    scenes.registerScene("Menu 1", buildVersusScene);
    // Three names share one builder, so a change in buildDuelScene reaches all of them.
    scenes.registerScene("duel 1", buildDuelScene);
    scenes.registerScene("duel", buildDuelScene);
    scenes.registerScene("game", buildDuelScene);
    scenes.registerScene("TEST", buildStuntScene);
    scenes.registerScene("Levels", buildLevelChoiceScene);
    scenes.registerScene("Intro", buildIntroScene);
    scenes.registerScene("survival", buildSurvivalScene);
}

void validateGameData() {
    // The names table is not checked here: a broken one is logged and the ladder uses a fallback.
    // Every arena the match set-up can build, and the scene's boundary walls.
    for (const std::string& file : GameBegin::arenaFiles()) ArenaBuilder::validate(file);
    for (const std::string& file : SurvivorMapGeneration::templateFiles()) ArenaBuilder::validate(file);
    LimiteDeLaMap::validate();
    validateWeaponTuning();
    validateFighterTuning();
    // The call above names no tuning, so the survival chasers' own set is passed in separately.
    validateFighterTuning(SurvivalSpawner::kChaserTuning);
    validateStuntData();
    endgame::storePageAddress();  // the rating prompt's link
}

}  // namespace game
