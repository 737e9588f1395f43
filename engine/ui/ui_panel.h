#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;

// Base of pop-up panels and screens: shows and hides its object with an alpha fade of the
// CanvasGroup on the same object (added when missing). While it fades out, or before it is fully
// shown, pointers pass through nothing: the panel blocks them but its buttons are not interactable.
// The fade runs in real time by default (panels open over a paused game). Without a TweenRunner,
// or with fadeSeconds 0, the change is immediate.
class UiPanel : public Component {
    ENGINE_COMPONENT("UiPanel")
public:
    float fadeSeconds = 0.2f;
    bool realTime = true;
    std::function<void()> onShown;   // after the fade in
    std::function<void()> onHidden;  // after the fade out, once the object is inactive

    void show();
    void hide();
    void showImmediate();
    void hideImmediate();
    // Shown or being shown.
    bool isShown() const;

    void awake() override;
    void inspect(Inspector& in) override;

protected:
    // Hooks for derived panels, after the callbacks above.
    virtual void shown() {}
    virtual void hidden() {}

private:
    CanvasGroup& group();
    Tween fade_;
    bool showing_ = false;
};

}  // namespace engine
