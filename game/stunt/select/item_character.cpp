/*
 * Fills a character entry from its record and applies the choice when it is selected.
 */
#include "game/stunt/select/item_character.h"

#include "game/economy/saved_keys.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/select/character_select_manager.h"

namespace game {

void ItemCharacter::SetInfo(const ITEM_CHARACTER& item) {
    isUnlockByVideo = item.byVideo;
    setUp(item.name, item.sprite, item.price, "StickMan");
}

void ItemCharacter::SelectCharacter() {
    // Saved before the reset, so a reset that reads the save finds the new character.
    writeAndSave(keys::currentChar, keyName);
    if (PlayerControlManager::Instance) PlayerControlManager::Instance->click_Reset(false);
    if (CharacterSelectManager::Instance) CharacterSelectManager::Instance->closeAfterChoice();
}

}  // namespace game
