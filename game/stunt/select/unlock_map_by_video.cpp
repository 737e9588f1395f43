/*
 * Offers one level in exchange for rewarded videos. SetData() loads or draws the needed count,
 * each reward raises the saved watched count, and CheckAndUnlock() redraws the label and frees the
 * claim button once enough are watched. Watching alone does not open the level: ClaimMap() has to
 * save the unlock.
 */
#include "game/stunt/select/unlock_map_by_video.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/saved_keys.h"
#include "game/services/cas_manager.h"
#include "game/stunt/select/select_map_manager.h"

namespace game {

void UnlockMapByVideo::SetData(int level, const std::string& levelKey, const engine::Sprite& sprite) {
    index = level;
    key = levelKey;
    if (auto* img = imgMap.get()) {
        img->sprite = sprite;
        img->setEnabled(!sprite.empty());
    }
    if (txtName) txtName->text = key;
    // Drawn the first time only and kept, so a rebuilt panel asks for the same count.
    if (isPresent(videoUnlockKey(key).name)) {
        videoNum = readInt(videoUnlockKey(key), 0);
    } else {
        // Level 20 draws from 2 to 7 videos. Up to level 13 the draw is never above 0, so with
        // nothing watched the label reads 0/0 and the level can be claimed at once.
        videoNum = engine::Random::rangeInclusive(index - 18, index - 13);
        writeAndSave(videoUnlockKey(key), videoNum);
    }
    currentVideoNum = readInt(currentVideoUnlockKey(key));
    CheckAndUnlock();
}

void UnlockMapByVideo::CheckAndUnlock() {
    if (txtPriceVideo) txtPriceVideo->text = std::to_string(currentVideoNum) + "/" + std::to_string(std::max(0, videoNum));
    const bool waiting = currentVideoNum < videoNum;
    if (panelBlock) panelBlock->setActive(waiting);
    if (auto* b = btnClaim.get()) b->interactable = !waiting;
}

void UnlockMapByVideo::WatchVideo() {
    // The panel may be gone when the video ends, so the callback tests its Ref first.
    const engine::Ref<UnlockMapByVideo> self(this);
    CASManager::requestRewardedVideo([self] {
        if (self) self->DoneVideo();
    });
}

void UnlockMapByVideo::DoneVideo() {
    currentVideoNum = readInt(currentVideoUnlockKey(key)) + 1;
    writeAndSave(currentVideoUnlockKey(key), currentVideoNum);
    CheckAndUnlock();
}

void UnlockMapByVideo::ClaimMap() {
    // Checked here too, so a call that bypasses the button's interactable state cannot claim
    // early.
    if (key.empty() || currentVideoNum < videoNum) return;
    writeAndSave(unlockedKey(key), 1);
    if (SelectMapManager* panel = SelectMapManager::Instance) {
        // Both offers are dropped, not just the claimed one, before SetSttMap() runs.
        panel->mapvideo1 = panel->mapvideo2 = 0;
        panel->SetSttMap();
    }
}

void UnlockMapByVideo::inspect(engine::Inspector& in) {
    in.field("key", key);
    in.field("videoNum", videoNum);
    in.field("currentVideoNum", currentVideoNum);
    in.field("index", index);
}

}  // namespace game
