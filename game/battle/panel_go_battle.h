#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {
class Scene;
}

namespace game {

class PanelAnimator;

// The battle entry of the menu: enter the ladder for kEntryCoins coins (with more than that in the
// wallet) or for a rewarded video. While it is open the title's buttons behind it do not answer.
class panelGoBattle : public engine::Component {
    ENGINE_COMPONENT("panelGoBattle")
public:
    static inline panelGoBattle* Instance = nullptr;
    static constexpr int kEntryCoins = 200;

    engine::Ref<engine::GameObject> thisPanel;
    engine::Ref<PanelAnimator> anim;
    // A world collider over the whole title while the panel is open.
    engine::Ref<engine::GameObject> blocker;

    void OpenPanel();
    void ClosePanel();
    void GoBattleCoin();
    void GoBattleByVideo();
    // The wallet's refusal: the coin counter shakes for a moment (real time).
    void AnimNotEnoughCoin();

    // The panel on the menu's canvas, closed.
    static panelGoBattle& addToScene(engine::Scene& scene);

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    engine::Coroutine shakeCoins();
};

}  // namespace game
