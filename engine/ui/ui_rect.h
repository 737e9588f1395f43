#pragma once
#include <array>
#include <cstdint>

#include "engine/core/component.h"

namespace engine {

class Canvas;

// A rectangle in canvas units, local to its object and measured from the pivot.
struct UiBox {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr bool operator==(const UiBox&) const = default;
};

// Layout of an interface element inside its parent's rectangle: anchors (0..1 of the parent,
// min and max: equal anchors pin a point, different ones stretch), the pivot (0..1 of this
// rectangle), the pivot's offset from the anchors' reference point, and the size beyond the
// anchors' span. Canvas units are reference pixels (1280 x 720 across a 16:9 screen).
//
// The layout writes the object's local position (pivot position in the parent's space), so
// rotations and scales of the transform apply about the pivot. A write to the local position by
// anything else (a tween, a drag) is taken back into anchoredPosition at the next layout.
// Screen points (pixels, origin bottom left) are the canvas's world space: transform().position()
// of an element is its pivot on the screen.
class UiRect : public Component {
    ENGINE_COMPONENT("UiRect")
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Setters lay out this element and everything below it at once.
    void setAnchors(Vec2 min, Vec2 max);
    void setAnchor(Vec2 both) { setAnchors(both, both); }
    void setPivot(Vec2 p);
    void setAnchoredPosition(Vec2 p);
    void setSizeDelta(Vec2 s);
    // The actual size; with stretched anchors only sizeDelta changes.
    void setSize(Vec2 size);
    // Anchors on the parent's corners with the given margins (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Pinned to one point of the parent with a size: the common case in one call.
    void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});

    Vec2 size() const;
    UiBox rect() const;  // local, measured from the pivot

    // Screen pixels <-> this rectangle's local space (from the pivot). False when the element's
    // transform is degenerate (a zero scale).
    bool screenToLocal(Vec2 screen, Vec2& local) const;
    Vec2 localToScreen(Vec2 local) const;
    bool containsScreenPoint(Vec2 screen) const;
    // Corners on the screen: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> screenCorners() const;
    Vec2 screenCenter() const;

    Canvas* canvas() const;       // the nearest canvas above (or on) this element
    UiRect* parentRect() const;   // the parent's rectangle, if it has one

    // Writes the local position from the layout (taking back outside writes first), then the same
    // for everything below.
    void applyLayout();
    void applyLayoutRecursive();
    // Lays out every element below an object (which need not be an element itself).
    static void layoutBelow(const GameObject& object);

    void awake() override;
    void onTransformChanged() override;
    void inspect(Inspector& in) override;

private:
    Vec2 anchorReference() const;  // in the parent's local space
    UiBox parentBox() const;
    bool isCanvasRoot() const { return link().ownRootCanvas != nullptr; }
    // The neighbours the layout reads, found again only when the tree has changed.
    struct Links {
        std::uint64_t version = 0;
        UiRect* parentRect = nullptr;
        Canvas* parentRootCanvas = nullptr;  // a root canvas on the parent's object
        Canvas* ownRootCanvas = nullptr;     // a root canvas on this object
        Canvas* canvas = nullptr;            // the nearest canvas above or on this object
    };
    const Links& link() const;
    mutable Links links_;
    Vec2 lastLocal_{};
    bool synced_ = false;
};

}  // namespace engine
