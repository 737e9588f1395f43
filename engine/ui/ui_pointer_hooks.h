/*
 * Forwards each pointer event to the std::function of the same kind, so behaviour can be attached
 * from outside without deriving a class.
 */
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

// Pointer events as plain callbacks, for elements that need no class of their own.
class UiPointerHooks : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
    ENGINE_COMPONENT("UiPointerHooks")
public:
    // An empty slot ignores its event, but the component still implements that handler interface.
    // Events are passed on by reference, so changes a callback makes reach the caller.
    std::function<void(PointerEventData&)> down, up, click, beginDrag, drag, endDrag;

    void onPointerDown(PointerEventData& e) override { if (down) down(e); }
    void onPointerUp(PointerEventData& e) override { if (up) up(e); }
    void onPointerClick(PointerEventData& e) override { if (click) click(e); }
    void onBeginDrag(PointerEventData& e) override { if (beginDrag) beginDrag(e); }
    void onDrag(PointerEventData& e) override { if (drag) drag(e); }
    void onEndDrag(PointerEventData& e) override { if (endDrag) endDrag(e); }
};

}  // namespace engine
