#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// One level of the level panel: its picture, name and price; a locked level carries a lock
// overlay whose button buys it, an open one starts the stunt scene on it.
class ButtonChooseMap : public engine::Component {
    ENGINE_COMPONENT("ButtonChooseMap")
public:
    std::string key;
    int price = 0;
    engine::Ref<engine::GameObject> panelBlock;
    engine::Ref<engine::UiText> txtPrice, txtName;
    bool unlocked = false;
    engine::Ref<engine::UiImage> imgMap;
    int indexMap = 0;

    // The panel's set-up of this button (level number, identifier, price, picture).
    void setUp(int index, const std::string& name, int levelPrice, const engine::Sprite& picture);
    void clickUnlock();
    void clickChooseMap();
    int CheckStatus() const;
    void SetImageMap(const engine::Sprite& sprite);
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
