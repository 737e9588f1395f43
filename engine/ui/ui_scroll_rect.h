#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class UiRect;

// A free-scrolling list along one axis: put it on the viewport element (with a raycast target
// graphic, and a UiMask to clip); `content` is the child that holds the items. A drag anywhere
// over the list (its buttons included) moves the content with the pointer, the mouse wheel moves
// it by `wheelStep` per notch, and while the list is shown the keyboard scrolls it: the arrows of
// its axis by `keyStep`, Page Up / Page Down by a viewport, Home / End to the ends. Bounds are
// kept by whoever owns the list (a clamp on the content's position); the ends of Home and End are
// the content's own size. Runs in real time.
class UiScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
    ENGINE_COMPONENT("UiScrollRect")
public:
    Ref<UiRect> content;
    bool horizontal = true;  // else vertical
    float wheelStep = 120;   // canvas units per wheel notch
    float keyStep = 160;     // canvas units per arrow press
    bool keyboard = true;

    // Moves the content by `amount` canvas units toward the list's end (right or down) when positive.
    void scrollBy(float amount);
    bool isDragging() const { return dragging_; }

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;

    void update() override;
    void inspect(Inspector& in) override;

private:
    float canvasScale() const;
    float viewportLength() const;
    bool dragging_ = false;
};

}  // namespace engine
