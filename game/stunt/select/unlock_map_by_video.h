#pragma once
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

// A level offered for rewarded videos beside the level list: it shows the videos watched out of
// those needed, and once they are all watched its claim button unlocks the level.
class UnlockMapByVideo : public engine::Component {
    ENGINE_COMPONENT("UnlockMapByVideo")
public:
    std::string key;
    int videoNum = 0;
    int currentVideoNum = 0;
    engine::Ref<engine::GameObject> panelBlock;
    engine::Ref<engine::UiText> txtPriceVideo, txtName;
    int index = 0;
    engine::Ref<engine::UiImage> imgMap;
    engine::Ref<engine::UiButton> btnClaim;

    void SetData(int level, const std::string& levelKey, const engine::Sprite& sprite);
    void WatchVideo();
    void DoneVideo();
    void ClaimMap();
    void CheckAndUnlock();
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
