#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class Animator;
class UiRect;
class UiText;
}  // namespace engine

namespace game {

class ButtonChooseMap;
class FadeScript;
class PanelAnimator;
class ScrollViewMap;
class UnlockMapByVideo;

// The main menu's level panel: one ButtonChooseMap per level, and up to two offers of levels
// unlocked by rewarded videos, which take room from the level list while any is left.
class SelectMapManager : public engine::Component {
    ENGINE_COMPONENT("SelectMapManager")
public:
    static inline SelectMapManager* Instance = nullptr;
    static constexpr const char* kFirstLevel = "SIMPLE STAIRS";

    engine::Ref<engine::GameObject> btnMaps;
    std::vector<engine::Ref<ButtonChooseMap>> btnsChooseMap;
    engine::Ref<engine::UiText> txtCoin;
    std::vector<engine::Sprite> imgMaps;
    std::vector<std::string> nameMaps;
    std::vector<int> prices;
    engine::Ref<engine::GameObject> status;
    engine::Ref<engine::UiText> textStatus;
    int count = 0;
    std::vector<int> listMapUnlockByVideo;
    int mapvideo1 = 0, mapvideo2 = 0;
    engine::Ref<engine::UiRect> ScrollViewLevel;
    engine::Ref<UnlockMapByVideo> BtnVideo1, BtnVideo2;
    engine::Ref<engine::GameObject> effect1, effect2;
    engine::Ref<engine::Animator> anim;            // the panel's own animation
    engine::Ref<ScrollViewMap> scrollView;         // its bounds follow the list's width
    engine::Ref<FadeScript> fade;                  // the menu's screen fade
    engine::Ref<PanelAnimator> popUp;              // the panel's pop-up as it opens
    float contentWidth = 0;                        // the level buttons' row, canvas units
    // The menu's not-enough-coins animation; the panel shakes its coin label without one.
    std::function<void()> notEnoughCoins;
    // What the close button does; without it the panel pops away.
    std::function<void()> closeAction;

    void SetSttMap();
    void CheckLayoutMap();
    void SetTextCoin();
    void AnimNotEnoughCoin();
    // Levels that could be bought now; shown on the badge.
    int CheckStatus() const;
    // Fades out and starts the stunt scene on that level half a second (real time) later.
    void playLevel(int index);
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    engine::Coroutine loadLevel();
    engine::Coroutine shakeCoins();
    void updateBounds();
};

}  // namespace game
