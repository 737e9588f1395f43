#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class UiRect;

// A horizontal carousel: put it on the viewport element (with a raycast target graphic, and a
// UiMask to clip), `content` is the child whose active children are the items. The items are set
// in a row (when layoutItems is on), dragging moves the row, and on release it glides to the item
// nearest the viewport's centre, or on to the next one after a quick flick. The selection is the
// item the row settles on; onSelectionChanged runs when it changes. Runs in real time.
class UiSnapList : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_COMPONENT("UiSnapList")
public:
    Ref<UiRect> content;
    float spacing = 20;         // canvas units between neighbouring items
    bool layoutItems = true;
    float snapSpeed = 12;       // how fast the row settles (per second)
    float flickSpeed = 800;     // canvas units per second that count as a flick
    std::vector<std::function<void(int)>> onSelectionChanged;

    int selectedIndex() const { return selected_; }
    int itemCount() const;
    UiRect* item(int index) const;
    // Moves to an item (clamped); without animation the row jumps there at once.
    void snapTo(int index, bool animate = true);
    void next() { snapTo(target_ + 1); }
    void previous() { snapTo(target_ - 1); }
    bool isDragging() const { return dragging_; }
    bool isSettled() const;

    void onPointerDown(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;

private:
    void layout();
    // How far the content must move (viewport units) to centre the item.
    float offsetTo(int index) const;
    int nearestIndex() const;
    void select(int index);
    float canvasScale() const;

    int selected_ = 0;
    int target_ = 0;
    bool dragging_ = false;
    float velocity_ = 0;  // canvas units per second while dragging
};

}  // namespace engine
