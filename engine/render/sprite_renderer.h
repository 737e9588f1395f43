#pragma once
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class ShapeBuilder;
struct Affine2;

// Draws a procedural sprite with the object's world transform (position, rotation, lossy scale),
// tinted by `color`. flipX mirrors it about the object's vertical axis, flipY about the horizontal.
class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT("SpriteRenderer")
public:
    Sprite sprite;
    bool flipX = false;
    bool flipY = false;

    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s) : sprite(std::move(s)) {}

    void draw(RenderContext& ctx) override;
    bool worldBounds(Vec2& min, Vec2& max) const override;
    // The largest opaque rectangular part (a backdrop, a floor block).
    bool opaqueCover(Vec2 (&corners)[4]) const override;
    void inspect(Inspector& in) override;

    // Draws a sprite placed by `model` (local -> world) with a tint: the renderer's own path, open
    // to anything that draws sprites outside a SpriteRenderer.
    static void drawSprite(ShapeBuilder& shapes, const Sprite& sprite, const Affine2& model, Color tint, bool flipX,
                           bool flipY, std::vector<Vec2>& scratch);
private:
    std::vector<Vec2> scratch_;
};

}  // namespace engine
