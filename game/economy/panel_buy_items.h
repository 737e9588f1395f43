#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

// Sells one booster of the play screen's current type for 1000 coins or a rewarded video. The
// screen that owns the panel connects `currentType` (its selected booster) and `redrawItems`
// (its booster counters).
class PanelBuyItems : public engine::Component {
    ENGINE_COMPONENT("PanelBuyItems")
public:
    static constexpr int kPrice = 1000;

    engine::Ref<engine::UiButton> BtnBuyByCoin;
    engine::Ref<engine::UiButton> BtnBuyByVideo;
    int type = 0;
    engine::Ref<engine::UiText> txtTitle;
    engine::Ref<engine::UiText> txtContent;
    std::function<int()> currentType;
    std::function<void()> redrawItems;

    void BuyByCoin();
    void WatchVideoToGetItems();
    void GetItems();
    void Close();

    void inspect(engine::Inspector& in) override;

protected:
    void start() override;
};

}  // namespace game
