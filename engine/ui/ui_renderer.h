#pragma once
#include <memory>
#include <vector>

#include "engine/render/render_system.h"

namespace engine {

class Canvas;
class UiDrawContext;
class UiGraphic;

// Draws the root canvases of the current scene over the world, as an overlay of the render
// system (after every camera), in canvas sorting order.
//     UiRenderer ui(renderSystem);   // lives as long as the render system draws
class UiRenderer {
public:
    explicit UiRenderer(RenderSystem& renderSystem, int overlayOrder = 100);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void draw(RenderSystem::OverlayFrame& frame);
    int graphicsDrawn() const { return drawn_; }

    // The transform from an element's local canvas units to screen pixels (bottom left).
    static Affine2 modelOf(const GameObject& object);

private:
    // Where each node of a canvas's tree draws: its model and the clip it passes to its children,
    // worked out parents first (inactive branches are skipped).
    struct Clip {
        bool any = false;
        Vec2 min, max;
    };
    void placeNodes(const Canvas& canvas);
    Clip clipOf(const Canvas& canvas, int node) const;

    RenderSystem& rs_;
    int overlayId_ = 0;
    std::unique_ptr<UiDrawContext> ctx_;
    std::vector<Affine2> models_;
    std::vector<Clip> childClips_;
    Clip rootClip_;
    int drawn_ = 0;
};

}  // namespace engine
