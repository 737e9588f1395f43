#pragma once
#include <functional>
#include <vector>

#include "engine/render/affine2.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/render/shape_builder.h"
#include "engine/ui/ui_fill.h"

namespace engine {

class TextCache;

// What a canvas graphic draws with: the frame's shape builder (its view takes bottom-left screen
// pixels to the window), the text cache, and the graphic's model transform (its rectangle's
// local canvas units to screen pixels).
class UiDrawContext {
public:
    UiDrawContext(ShapeBuilder& shapes, TextCache* text, PixelSize output);
    // Starts a new frame with the frame's builder (keeps the scratch buffers).
    void reset(ShapeBuilder& shapes, TextCache* text, PixelSize output) {
        shapes_ = &shapes;
        text_ = text;
        output_ = output;
    }

    ShapeBuilder& shapes() { return *shapes_; }
    TextCache* text() const { return text_; }
    PixelSize output() const { return output_; }
    const Affine2& model() const { return model_; }
    void setModel(const Affine2& m) { model_ = m; }
    // Screen pixels per canvas unit for the current graphic.
    float pixelScale() const { return model_.meanScale(); }

    // Runs `draw` (which emits through shapes()) and keeps only the part of its geometry inside
    // the fill of `box` (the graphic's local rectangle).
    void drawFilled(const UiBox& box, const FillSettings& fill, const std::function<void()>& draw);

private:
    ShapeBuilder* shapes_;
    TextCache* text_;
    PixelSize output_;
    Affine2 model_;
    DrawList scratch_;
    std::vector<Vec2> poly_, clipped_, clipScratch_;
};

}  // namespace engine
