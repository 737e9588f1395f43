/*
 * Turns pointer events into a press state and onClick calls, and shows that state as a tint, a
 * scale or both. Down, up, enter and exit track which finger holds the button and whether it is
 * still over it, then applyVisual() works out the look from the current state. Clicks take their
 * own path through click(), which checks interactability but not the press state.
 */
#include "engine/ui/ui_button.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

void UiButton::awake() {
    if (!targetGraphic) targetGraphic = Ref<UiGraphic>(getComponent<UiGraphic>());
    applyVisual();
}

void UiButton::inspect(Inspector& in) {
    in.field("interactable", interactable);
    in.field("transition", transition);
    in.field("normalColor", normalColor);
    in.field("pressedColor", pressedColor);
    in.field("disabledColor", disabledColor);
    in.field("pressedScale", pressedScale);
    in.field("targetGraphic", targetGraphic);
    in.readOnly("pressed", pressed_);
}

UiGraphic* UiButton::graphic() const { return targetGraphic.get(); }

bool UiButton::isInteractable() const { return interactable && CanvasGroup::interactableFor(gameObject()); }

void UiButton::click() {
    if (!isInteractable()) return;
    // An action may change the list (or destroy the button): run a copy.
    auto actions = onClick;
    // The loop touches no member, since an earlier action may already have destroyed the button.
    for (auto& a : actions)
        if (a) a();
}

void UiButton::onPointerDown(PointerEventData& e) {
    // The first finger owns the press; a second one is ignored until that press ends.
    if (!isInteractable() || pressed_) return;
    pressed_ = true;
    inside_ = true;
    finger_ = e.fingerId;
    applyVisual();
}

void UiButton::onPointerUp(PointerEventData& e) {
    if (!pressed_ || e.fingerId != finger_) return;
    pressed_ = false;
    finger_ = -1;
    applyVisual();
}

void UiButton::onPointerClick(PointerEventData&) { click(); }

void UiButton::onPointerEnter(PointerEventData& e) {
    if (e.fingerId == finger_) inside_ = true;
    applyVisual();
}

void UiButton::onPointerExit(PointerEventData& e) {
    if (e.fingerId == finger_) inside_ = false;
    applyVisual();
}

// Interactability can change with no pointer event, for example through a CanvasGroup above, so
// the look is worked out again here.
void UiButton::lateUpdate() { applyVisual(); }

void UiButton::onDisable() {
    pressed_ = false;
    inside_ = false;
    finger_ = -1;
    if (scaled_) {
        transform().setLocalScale(restScale_);
        scaled_ = false;
    }
    if (auto* g = graphic(); g && transition != ButtonTransition::None && transition != ButtonTransition::Scale)
        g->setTint(isInteractable() ? normalColor : disabledColor);
}

void UiButton::applyVisual() {
    const bool down = pressed_ && inside_ && isInteractable();
    const bool tint = transition == ButtonTransition::ColorTint || transition == ButtonTransition::TintAndScale;
    const bool scale = transition == ButtonTransition::Scale || transition == ButtonTransition::TintAndScale;
    if (auto* g = graphic(); g && tint) g->setTint(!isInteractable() ? disabledColor : down ? pressedColor : normalColor);
    // The rest scale is saved only on the way down. Without the scaled_ check, repeated calls
    // would shrink the object further: 0.92, then 0.8464.
    if (scale && down && !scaled_) {
        restScale_ = transform().localScale();
        transform().setLocalScale({restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z});
        scaled_ = true;
    } else if (scaled_ && (!down || !scale)) {
        transform().setLocalScale(restScale_);
        scaled_ = false;
    }
}

}  // namespace engine
