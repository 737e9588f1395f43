#pragma once
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/touch.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class UiGraphic;

// Lays out the canvases and hands the frame's touches to the interface as pointer events, once
// per frame right after the input sample (add it to the engine after the InputSystem), so the
// handlers have run before the frame's physics steps.
//
// Per finger: a press goes to the topmost raycast target under it (down handler, bubbling up to
// the first object that has one); movements after a drag threshold start a drag on the first
// drag handler above the pressed target; the release sends up to the pressed object, a click
// when it is released over the same clickable object without a drag, and the end of the drag.
// A mouse-wheel turn goes to the first scroll handler above the topmost target under the mouse.
// Whatever lies behind the topmost target gets nothing, handler or not; world-space objects
// that the game hit-tests itself ask isPointerOverUi first.
class EventSystem : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();
    // Whether the finger (as this frame, or this physics step, sees it) is over a raycast target.
    // False when there is no event system.
    static bool pointerOverUi(int fingerId);

    float dragThreshold = 10;  // screen pixels

    void beginFrame() override;
    // Puts every root canvas on the screen and lays out its elements.
    void layout();
    // Dispatches pointer events for these touches (beginFrame passes the frame's touches).
    void process(std::span<const Touch> touches);
    // Sends a wheel turn to the first scroll handler from the topmost target under `screen` upwards.
    void scroll(Vec2 screen, Vec2 delta);

    // The topmost raycast target under a screen point: its graphic, or nullptr.
    UiGraphic* raycast(Vec2 screen) const;
    // Every raycast target under the point, topmost first.
    std::vector<UiGraphic*> raycastAll(Vec2 screen) const;
    bool isPointOverUi(Vec2 screen) const { return raycast(screen) != nullptr; }
    bool isPointerOverUi(int fingerId) const;
    // The tracked state of a pressed finger, or nullptr.
    const PointerEventData* pointer(int fingerId) const;

private:
    bool hits(const UiGraphic& g, Vec2 screen) const;
    void press(PointerEventData& p);
    void move(PointerEventData& p);
    void release(PointerEventData& p, bool canceled);
    void updateEnter(PointerEventData& p, GameObject* hit);

    std::vector<PointerEventData> pointers_;
    mutable std::vector<UiGraphic*> graphics_;
};

}  // namespace engine
