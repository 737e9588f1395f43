/*
 * Runs one lockable entry of a choice panel, sold for coins or for a number of watched videos.
 * Setting it up reads the saved unlock state and wires the buttons; a click then either pays at
 * once or requests a video, whose reward comes back through a callback. Both routes end by saving
 * the unlocked key, setting the flag and hiding the lock. The video counts are read from the store
 * again at each reward, so the members serve only as a copy for display and comparison.
 */
#include "game/stunt/select/unlock_entry.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/coin_manager.h"
#include "game/economy/saved_keys.h"
#include "game/services/cas_manager.h"

namespace game {

// Only the unlock button's object is switched; the price, coin and video objects keep whatever
// state setUp() gave them.
void UnlockEntry::showLocked(bool locked) {
    if (btnUnlock) btnUnlock->gameObject().setActive(locked);
}

// isUnlockByVideo has to be set before this call, because it decides here which labels the locked
// entry shows.
void UnlockEntry::setUp(const std::string& name, const engine::Sprite& sprite, int entryPrice, const std::string& emptyName) {
    keyName = name;
    spAvatar = sprite;
    price = entryPrice;
    // An entry without a name has no saved key to look up, so it counts as unlocked and shows
    // emptyName.
    if (!keyName.empty()) {
        unlocked = readInt(unlockedKey(keyName)) != 0;
        if (txtName) txtName->text = keyName;
    } else {
        unlocked = true;
        if (txtName) txtName->text = emptyName;
    }
    if (auto* img = imgAvatar.get()) {
        img->sprite = spAvatar;
        img->setEnabled(!spAvatar.empty());
    }
    showLocked(!unlocked);
    if (!unlocked && btnUnlock) {
        // Clearing first keeps an entry that is set up twice from running ClickUnlock() twice for
        // one press.
        btnUnlock->clearOnClick();
        if (!forSale()) {
            // Not sold here: the lock shows, without a price, a coin or a video to watch.
            if (txtPrice) txtPrice->gameObject().setActive(false);
            if (coinIcon) coinIcon->setActive(false);
            if (ImgVideo) ImgVideo->setActive(false);
        } else {
            btnUnlock->addOnClick([this] { ClickUnlock(); });
            if (isUnlockByVideo) {
                currentVideoNum = readInt(currentVideoNumKey(keyName));
                videoNum = readInt(videoNumKey(keyName), videosByDefault());
                // Storing the needed count fixes it for this entry, so a later change of the
                // default does not move the player's goal.
                writeAndSave(videoNumKey(keyName), videoNum);
                if (txtVideoNum) txtVideoNum->text = std::to_string(currentVideoNum) + "/" + std::to_string(videoNum);
                if (ImgVideo) ImgVideo->setActive(true);
                if (txtPrice) txtPrice->gameObject().setActive(false);
                if (coinIcon) coinIcon->setActive(false);
            } else {
                if (txtPrice) {
                    txtPrice->gameObject().setActive(true);
                    txtPrice->text = std::to_string(price);
                }
                if (coinIcon) coinIcon->setActive(true);
                if (ImgVideo) ImgVideo->setActive(false);
            }
        }
    }
    if (btnSelect) {
        btnSelect->clearOnClick();
        btnSelect->addOnClick([this] { select(); });
    }
}

void UnlockEntry::ClickUnlock() {
    if (unlocked) return;
    if (isUnlockByVideo) {
        WatchVideoToUnlock();
        return;
    }
    // An entry that is not for sale gets the same refusal as one the player cannot afford.
    if (!forSale() || !CoinManager::CheckBuy(price)) {
        if (notEnoughCoins) notEnoughCoins();
        return;
    }
    // The key goes into the same save as the new balance.
    write(unlockedKey(keyName), 1);
    CoinManager::charge(price);
    unlocked = true;
    if (coinsChanged) coinsChanged();
    showLocked(false);
}

void UnlockEntry::WatchVideoToUnlock() {
    // The reward may arrive after this entry has been destroyed, so the callback holds a Ref and
    // tests it instead of using a bare pointer.
    const engine::Ref<UnlockEntry> self(this);
    CASManager::requestRewardedVideo([self] {
        if (self) self->DoneVideo();
    });
}

void UnlockEntry::DoneVideo() {
    // With 3 videos saved and 4 needed, this reward stores 4, and the check that follows finds 4 <
    // 4 false and unlocks.
    currentVideoNum = readInt(currentVideoNumKey(keyName)) + 1;
    writeAndSave(currentVideoNumKey(keyName), currentVideoNum);
    CheckAndUnlockByVideo();
}

void UnlockEntry::CheckAndUnlockByVideo() {
    currentVideoNum = readInt(currentVideoNumKey(keyName));
    videoNum = readInt(videoNumKey(keyName), videosByDefault());
    if (txtVideoNum) txtVideoNum->text = std::to_string(currentVideoNum) + "/" + std::to_string(videoNum);
    // Reaching the count unlocks; a count already passed (an extra reward) unlocks too.
    if (currentVideoNum < videoNum) return;
    writeAndSave(unlockedKey(keyName), 1);
    unlocked = true;
    showLocked(false);
}

// Gives 1 only for a locked coin entry that the balance covers now; video entries give 0 however
// many videos were watched.
int UnlockEntry::CheckStatus() const {
    return !unlocked && forSale() && !isUnlockByVideo && CoinManager::CheckBuy(price) ? 1 : 0;
}

void UnlockEntry::inspect(engine::Inspector& in) {
    in.field("keyName", keyName);
    in.field("price", price);
    in.field("unlocked", unlocked);
    in.field("isUnlockByVideo", isUnlockByVideo);
    in.field("currentVideoNum", currentVideoNum);
    in.field("videoNum", videoNum);
}

}  // namespace game
