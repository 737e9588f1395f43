#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace engine {

class UiGraphic;
class UiMask;
class UiRect;

// A screen-space interface root. Its rectangle covers the game's area of the window (the
// letterboxed 16:9 part when the window is another shape), and one canvas unit is one pixel of
// the reference resolution: the scale follows the screen, matching its width (0), its height (1)
// or a blend (geometric, so 0.5 splits a stretch evenly between both).
// Put it on a root object; its transform is the screen placement and is rewritten every frame.
// Canvases draw after the world cameras, in sortingOrder (higher on top); inside a canvas,
// children draw after their parent and later siblings on top of earlier ones.
class Canvas : public Component {
    ENGINE_COMPONENT("Canvas")
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    float scaleFactor() const;        // screen pixels per canvas unit
    Vec2 size() const;                // in canvas units
    ScreenRect screenArea() const;    // pixels, origin bottom left
    // The scale a canvas gets on a screen area of the given size.
    static float scaleFor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

    Vec2 screenToCanvas(Vec2 screen) const;  // canvas units from the canvas's bottom-left corner
    Vec2 canvasToScreen(Vec2 canvasPoint) const;

    // Puts the canvas on the current screen and lays out the elements below it when anything
    // the layout reads has changed since the last time: the screen area, the canvas's placement,
    // the tree (parents, components) or an element's position written from outside. Layout fields
    // written directly instead of through UiRect's setters are taken in at the next such change.
    void refresh();
    bool isRootCanvas() const;  // not nested inside another canvas

    // Root canvases of the current scene, bottom first. The list is kept between calls and
    // rebuilt when canvases come, go or move in the tree.
    static const std::vector<Canvas*>& rootCanvases();
    // The canvas's graphics in drawing order (bottom first); active and enabled ones only.
    void collectGraphics(std::vector<UiGraphic*>& out) const;

    // The tree below the canvas (its own object first), depth first, kept until the tree changes.
    struct Node {
        GameObject* object;
        UiRect* rect;  // null when the object has none
        UiMask* mask;
        int parent;    // index of the parent's node, -1 for the canvas's object
    };
    struct Drawn {
        UiGraphic* graphic;
        int node;
    };
    const std::vector<Node>& nodes() const;
    // Every graphic of the tree in drawing order, whether active or not.
    const std::vector<Drawn>& graphics() const;

    // An element's position was written from outside the layout: lay out again at the next refresh.
    static void layoutChanged();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void inspect(Inspector& in) override;

private:
    void syncTree() const;
    void addNode(GameObject& o, int parent) const;
    mutable std::vector<Node> nodes_;
    mutable std::vector<Drawn> graphics_;
    mutable std::uint64_t treeVersion_ = 0;
    mutable std::uint64_t rootVersion_ = 0;
    mutable bool isRoot_ = true;
    std::uint64_t laidOutTree_ = 0;
    std::uint64_t laidOutEpoch_ = 0;
    ScreenRect laidOutArea_{};
};

}  // namespace engine
