#include "engine/ui/ui_scroll_rect.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UiScrollRect::inspect(Inspector& in) {
    in.field("content", content);
    in.field("horizontal", horizontal);
    in.field("wheelStep", wheelStep);
    in.field("keyStep", keyStep);
    in.field("keyboard", keyboard);
    in.readOnly("dragging", dragging_);
}

float UiScrollRect::canvasScale() const {
    const Vec3 s = transform().lossyScale();
    const float k = horizontal ? s.x : s.y;
    return std::abs(k) > 1e-6f ? std::abs(k) : 1.0f;
}

float UiScrollRect::viewportLength() const {
    const UiRect* self = getComponent<UiRect>();
    if (!self) return keyStep;
    return horizontal ? self->size().x : self->size().y;
}

void UiScrollRect::scrollBy(float amount) {
    UiRect* c = content.get();
    if (!c || amount == 0) return;
    // The list's end lies right of a row and below a column: the content moves the other way
    // along x, and up along y.
    const Vec2 move = horizontal ? Vec2{-amount, 0} : Vec2{0, amount};
    c->setAnchoredPosition(c->anchoredPosition + move);
}

void UiScrollRect::onBeginDrag(PointerEventData&) { dragging_ = true; }

void UiScrollRect::onDrag(PointerEventData& e) {
    UiRect* c = content.get();
    if (!c) return;
    const Vec2 d = e.delta * (1.0f / canvasScale());
    c->setAnchoredPosition(c->anchoredPosition + (horizontal ? Vec2{d.x, 0} : Vec2{0, d.y}));
}

void UiScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void UiScrollRect::onScroll(PointerEventData& e) {
    // A wheel turned away from the user goes back toward the list's start; a tilt (x) goes along
    // a row directly.
    const float notches = horizontal && e.scrollDelta.x != 0 ? -e.scrollDelta.x : e.scrollDelta.y;
    scrollBy(-notches * wheelStep);
}

void UiScrollRect::update() {
    if (!keyboard) return;
    const char* back = horizontal ? "Left" : "Up";
    const char* on = horizontal ? "Right" : "Down";
    if (Input::getKeyDown(back)) scrollBy(-keyStep);
    if (Input::getKeyDown(on)) scrollBy(keyStep);
    if (Input::getKeyDown("PageUp")) scrollBy(-viewportLength());
    if (Input::getKeyDown("PageDown")) scrollBy(viewportLength());
    if (UiRect* c = content.get()) {
        const float whole = (horizontal ? c->size().x : c->size().y) + viewportLength();
        if (Input::getKeyDown("Home")) scrollBy(-whole);
        if (Input::getKeyDown("End")) scrollBy(whole);
    }
}

}  // namespace engine
