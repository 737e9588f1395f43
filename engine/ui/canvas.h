#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace engine {

class UiGraphic;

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

    // Puts the canvas on the current screen and lays out every element below it.
    void refresh();
    bool isRootCanvas() const;  // not nested inside another canvas

    // Root canvases of the current scene, bottom first.
    static std::vector<Canvas*> rootCanvases();
    // The canvas's graphics in drawing order (bottom first); active and enabled ones only.
    void collectGraphics(std::vector<UiGraphic*>& out) const;

    void awake() override;
    void inspect(Inspector& in) override;
};

}  // namespace engine
