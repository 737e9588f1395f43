#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

// One pointer (a finger, or the mouse as finger 0) as the interface's event system tracks it
// from its press to its release. Positions are screen pixels, origin bottom left.
struct PointerEventData {
    int fingerId = 0;
    Vec2 position{};
    Vec2 delta{};          // since the previous event of this pointer
    Vec2 pressPosition{};
    Ref<GameObject> hit;           // what the pointer is over now (topmost raycast target)
    Ref<GameObject> pointerPress;  // the object that took the press (down handler, else click handler)
    Ref<GameObject> pointerDrag;   // the object that takes drag events
    Ref<GameObject> pointerEnter;  // the object whose enter handler last fired
    bool dragging = false;
    bool eligibleForClick = false;
    // A down handler may clear it to get drag events from the first pixel of movement.
    bool useDragThreshold = true;
    Vec2 scrollDelta{};  // wheel notches of a scroll event, +y away from the user
};

// Handlers are interfaces a component implements; the event goes to the first object from the
// hit upwards that has an enabled component implementing it, and to every such component there.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
// A press and a release over the same object, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
// Every movement of a pressed pointer once it has moved past the drag threshold.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};

// A mouse-wheel turn over the object (the pointer is the mouse, finger 0).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};

}  // namespace engine
