/*
 * Drives one level card, from its set-up to the purchase or start of its level. setUp takes the
 * panel's data and reads the saved unlock flag into unlocked, which decides which click acts:
 * clickUnlock works on a locked card, clickChooseMap on an open one.
 */
#include "game/stunt/select/button_choose_map.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/coin_manager.h"
#include "game/economy/saved_keys.h"
#include "game/stunt/select/select_map_manager.h"

namespace game {

void ButtonChooseMap::setUp(int index, const std::string& name, int levelPrice, const engine::Sprite& picture) {
    indexMap = index;
    key = name;
    price = levelPrice;
    SetImageMap(picture);
    unlocked = readInt(unlockedKey(key)) != 0;
    if (panelBlock) panelBlock->setActive(!unlocked);
    if (txtName) txtName->text = key;
    if (txtPrice) txtPrice->text = std::to_string(price);
}

void ButtonChooseMap::SetImageMap(const engine::Sprite& sprite) {
    if (auto* img = imgMap.get()) {
        img->sprite = sprite;
        // Without a picture the image is switched off, and a later call with one switches it on
        // again.
        img->setEnabled(!sprite.empty());
    }
}

void ButtonChooseMap::clickUnlock() {
    if (unlocked) return;
    SelectMapManager* panel = SelectMapManager::Instance;
    // Checked before anything is written, so a refused purchase changes neither the save nor the
    // balance.
    if (!CoinManager::CheckBuy(price)) {
        if (panel) panel->AnimNotEnoughCoin();
        return;
    }
    // The key goes into the same save as the new balance.
    write(unlockedKey(key), 1);
    CoinManager::charge(price);
    if (panel) {
        panel->SetTextCoin();
        panel->mapvideo1 = panel->mapvideo2 = 0;
        // The unlock key is already written when the panel lays itself out again.
        panel->CheckLayoutMap();
    }
    unlocked = true;
    if (panelBlock) panelBlock->setActive(false);
}

void ButtonChooseMap::clickChooseMap() {
    if (!unlocked) return;
    if (SelectMapManager::Instance) SelectMapManager::Instance->playLevel(indexMap);
}

// Gives 1 for a locked level that the coins can buy now, otherwise 0.
int ButtonChooseMap::CheckStatus() const { return !unlocked && CoinManager::CheckBuy(price) ? 1 : 0; }

void ButtonChooseMap::inspect(engine::Inspector& in) {
    in.field("key", key);
    in.field("price", price);
    in.field("unlocked", unlocked);
    in.field("indexMap", indexMap);
}

}  // namespace game
