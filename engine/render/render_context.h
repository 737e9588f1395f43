#pragma once
#include "engine/render/affine2.h"
#include "engine/render/shape_builder.h"

namespace engine {

class Camera;
class TextCache;

// What a renderer draws into for one camera: the frame's shape builder, already set to the
// camera's view (world units -> window pixels), and the text cache.
class RenderContext {
public:
    RenderContext(ShapeBuilder& shapes, const Camera& camera, TextCache* text)
        : shapes_(shapes), camera_(camera), text_(text) {}

    ShapeBuilder& shapes() { return shapes_; }
    DrawList& list() { return shapes_.drawList(); }
    const Camera& camera() const { return camera_; }
    const Affine2& view() const { return shapes_.view(); }
    float pixelsPerUnit() const { return shapes_.pixelsPerWorldUnit(); }
    TextCache* textCache() const { return text_; }  // nullptr when the run has no fonts

    // A line of constant pixel width in world coordinates (debug drawing).
    void hairline(Vec2 a, Vec2 b, float pixels, Color color);

private:
    ShapeBuilder& shapes_;
    const Camera& camera_;
    TextCache* text_;
};

}  // namespace engine
