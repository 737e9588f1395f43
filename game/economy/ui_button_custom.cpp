/*
 * Gives a button a pressed look by changing its scale and height on pointer events. The bDown flag
 * pairs each press with one release, because the vertical move is relative and an unpaired one
 * would leave the button displaced.
 */
#include "game/economy/ui_button_custom.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"

namespace game {

void UIButtonCustom::awake() {
    if (auto* b = getComponent<engine::UiButton>()) {
        btn = *b;
        // The listener holds a Ref and tests it, so a click that arrives after this component is
        // gone does nothing.
        b->addOnClick([ref = engine::Ref<UIButtonCustom>(*this)] {
            if (ref) ref->bDown = false;
        });
    }
    const float x = transform().localScale().x;
    // A zero scale would make the pressed scale negative, so 1 stands in for it.
    localSacleXOrinignal = x == 0 ? 1 : x;
}

bool UIButtonCustom::usable() const {
    const engine::UiButton* b = btn.get();
    return b && b->isInteractable() && b->enabled();
}

void UIButtonCustom::pose(float scale, float dy) {
    transform().setLocalScale({scale, scale, scale});
    engine::Vec3 p = transform().localPosition();
    p.y += dy;
    transform().setLocalPosition(p);
}

void UIButtonCustom::onPointerDown(engine::PointerEventData&) {
    if (!usable() || bDown) return;
    bDown = true;
    // The shrink is a fixed amount, not a ratio: scale 1 becomes 0.95 and scale 2 becomes 1.95.
    pose(localSacleXOrinignal - 0.05f, -5);
}

void UIButtonCustom::onPointerUp(engine::PointerEventData&) {
    if (!usable()) return;
    // A release without a press of ours (the click that cleared bDown came first) moves nothing.
    const bool wasDown = bDown;
    bDown = false;
    if (wasDown) pose(localSacleXOrinignal, 5);
}

void UIButtonCustom::inspect(engine::Inspector& in) {
    in.field("btn", btn);
    in.field("localSacleXOrinignal", localSacleXOrinignal);
    in.field("bDown", bDown);
}

}  // namespace game
