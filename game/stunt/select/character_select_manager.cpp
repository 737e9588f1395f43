/*
 * Sets up the character entries on creation and keeps Instance current.
 */
#include "game/stunt/select/character_select_manager.h"

namespace game {

void CharacterSelectManager::awake() {
    Instance = this;
    setUpEntries();
}

void CharacterSelectManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
