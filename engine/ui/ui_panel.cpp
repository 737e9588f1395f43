/*
 * Moves a panel between shown and hidden, keeping the object's active flag, the group's alpha and
 * interactable flag, and showing_ in step. show and hide hand over to the immediate versions when
 * no fade can run; otherwise they start a tween and leave the last steps to its completion
 * callback. Both directions share fade_, so the running fade is cancelled before a new one starts,
 * or two tweens would write the same alpha.
 */
#include "engine/ui/ui_panel.h"

#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void UiPanel::inspect(Inspector& in) {
    in.field("fadeSeconds", fadeSeconds);
    in.field("realTime", realTime);
    in.readOnly("shown", isShown());
}

// A panel that starts active counts as shown.
void UiPanel::awake() { showing_ = gameObject().activeSelf(); }

CanvasGroup& UiPanel::group() {
    if (auto* g = getComponent<CanvasGroup>()) return *g;
    return gameObject().addComponent<CanvasGroup>();
}

// An object that is fading out is still active, so showing_ is needed to tell it from a shown one.
bool UiPanel::isShown() const { return gameObject().activeSelf() && showing_; }

void UiPanel::showImmediate() {
    fade_.cancel();
    showing_ = true;
    gameObject().setActive(true);
    CanvasGroup& g = group();
    g.alpha = 1;
    g.interactable = true;
    if (onShown) onShown();
    shown();
}

void UiPanel::hideImmediate() {
    fade_.cancel();
    showing_ = false;
    CanvasGroup& g = group();
    g.alpha = 0;
    g.interactable = false;
    gameObject().setActive(false);
    if (onHidden) onHidden();
    hidden();
}

void UiPanel::show() {
    if (fadeSeconds <= 0 || !TweenRunner::current()) {
        showImmediate();
        return;
    }
    const bool wasActive = gameObject().activeSelf();
    fade_.cancel();
    showing_ = true;
    gameObject().setActive(true);
    CanvasGroup& g = group();
    // A panel caught in the middle of a fade out is still active and goes on from its present
    // alpha, without a jump.
    if (!wasActive) g.alpha = 0;
    g.interactable = false;
    Ref<UiPanel> self(this);
    Ref<CanvasGroup> gr(&g);
    // The time shrinks with the distance left: from alpha 0.25 with fadeSeconds 0.2, the fade in
    // takes 0.15 seconds.
    fade_ = Tween::value(gameObject(), g.alpha, 1.0f, fadeSeconds * (1 - g.alpha),
                         [gr](float a) {
                             if (gr) gr->alpha = a;
                         })
                .setEase(Ease::OutQuad)
                .setRealTime(realTime)
                .onComplete([self] {
                    if (!self) return;
                    if (auto* cg = self->getComponent<CanvasGroup>()) cg->interactable = true;
                    if (self->onShown) self->onShown();
                    self->shown();
                });
}

void UiPanel::hide() {
    // An inactive panel has nothing to fade, and neither onHidden nor hidden() runs for it.
    if (!gameObject().activeSelf()) {
        showing_ = false;
        return;
    }
    if (fadeSeconds <= 0 || !TweenRunner::current()) {
        hideImmediate();
        return;
    }
    fade_.cancel();
    showing_ = false;
    CanvasGroup& g = group();
    g.interactable = false;
    Ref<UiPanel> self(this);
    Ref<CanvasGroup> gr(&g);
    fade_ = Tween::value(gameObject(), g.alpha, 0.0f, fadeSeconds * g.alpha,
                         [gr](float a) {
                             if (gr) gr->alpha = a;
                         })
                .setEase(Ease::InQuad)
                .setRealTime(realTime)
                .onComplete([self] {
                    if (!self) return;
                    self->gameObject().setActive(false);
                    if (self->onHidden) self->onHidden();
                    self->hidden();
                });
}

}  // namespace engine
