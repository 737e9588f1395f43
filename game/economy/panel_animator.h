#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// Show and hide animation of a pop-up panel, through its animation controller's "show" and
// "hide" triggers; the clips call disableGO or disableAnimator at their ends.
class PanelAnimator : public engine::Component {
    ENGINE_COMPONENT("PanelAnimator")
public:
    engine::Ref<engine::Animator> anim;

    void show();
    void hide();
    void disableGO();
    void disableAnimator();

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
};

// Gives a panel the standard pop-up: an animation controller in real time (panels work over a game
// paused at time scale 0) whose "show" grows the panel in with a small overshoot and whose "hide"
// shrinks it away and then hides the object. With `holdSeconds` > 0 the show goes away by itself
// after that long (notes and gain boxes). `onShown` runs when the panel has grown in; `onHidden`,
// when given, ends the hide instead of hiding the object (a card inside a larger panel).
// Returns the panel's PanelAnimator.
PanelAnimator& addPopUpAnimation(engine::GameObject& panel, float holdSeconds = 0,
                                 std::function<void()> onShown = {}, std::function<void()> onHidden = {});

// Shows the panel object and plays its show animation.
void popUp(PanelAnimator& panel);

}  // namespace game
