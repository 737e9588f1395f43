#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// What the vehicle and character entries share: the unlock key, the price or the videos, the
// buttons and labels, and buying. Unlocks live in the store only: the identifier followed by
// "unlocked", and for video entries the watched and needed counts.
class UnlockEntry : public engine::Component {
public:
    std::string keyName;
    engine::Sprite spAvatar;
    engine::Ref<engine::UiImage> imgAvatar;
    int price = 0;
    engine::Ref<engine::UiText> txtName, txtPrice, txtVideoNum;
    engine::Ref<engine::UiButton> btnUnlock, btnSelect;
    bool unlocked = false;
    engine::Ref<engine::GameObject> ImgVideo;
    engine::Ref<engine::GameObject> coinIcon;
    bool isUnlockByVideo = false;
    int currentVideoNum = 0;
    int videoNum = 0;

    // Runs when a coin entry cannot be paid (the play screen's not-enough-coins shake).
    static inline std::function<void()> notEnoughCoins;
    // Runs after coins were spent (the play screen redraws its coin label).
    static inline std::function<void()> coinsChanged;

    void ClickUnlock();
    int CheckStatus() const;
    void WatchVideoToUnlock();
    void DoneVideo();
    void CheckAndUnlockByVideo();
    void inspect(engine::Inspector& in) override;

protected:
    UnlockEntry() = default;
    // Sets the entry up for its identifier, picture and price (SetInfo's common part).
    void setUp(const std::string& name, const engine::Sprite& sprite, int entryPrice, const std::string& emptyName);
    virtual int videosByDefault() const = 0;
    virtual bool forSale() const { return true; }
    virtual void select() = 0;

private:
    void showLocked(bool locked);
};

}  // namespace game
