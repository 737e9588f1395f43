#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class Scene;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class PanelAnimator;

// Icon indexes of the gain overlay.
enum ItemIcon : int { kIconCoin = 0, kIconFlyer = 1, kIconMagnet = 2, kIconX2 = 3 };

// The overlay that celebrates a gain: "+ " and the amount with a coin burst, an item with its
// icon, or a line of text. Every wait is real time, so it plays over a paused game. A new call
// while one plays is not queued: both run and the later one's texts win.
class EffectAddCoin : public engine::Component {
    ENGINE_COMPONENT("EffectAddCoin")
public:
    static inline EffectAddCoin* Instance = nullptr;

    engine::Ref<PanelAnimator> anim;
    engine::Ref<engine::UiImage> imgItem;
    engine::Ref<engine::UiText> textCoin;
    engine::Ref<engine::UiText> textContent;
    engine::Ref<engine::GameObject> AnimCoin;
    std::vector<engine::Sprite> itemSprites;

    void showCoin(int coin);
    void ShowItems(int type, int num);
    void ShowText(const std::string& text);

    // The overlay canvas with its box, icon, texts and coin burst.
    static EffectAddCoin& addToScene(engine::Scene& scene);

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    engine::Coroutine gain(int icon, int amount, bool coinBurst);
    engine::Coroutine message(std::string text);
    void popBox();
};

// The icons by index (coin, flyer, magnet, double score).
std::vector<engine::Sprite> itemIconSprites();

}  // namespace game
