/*
 * Draws a line between two world points whose width stays in window pixels, whatever the camera's
 * scale.
 */
#include "engine/render/render_context.h"

namespace engine {

void RenderContext::hairline(Vec2 a, Vec2 b, float pixels, Color color) {
    LineStyle style;
    style.startWidth = style.endWidth = pixels;
    style.units = WidthUnits::Pixels;
    style.startColor = style.endColor = color;
    shapes_.line(Affine2::identity(), a, b, style);
}

}  // namespace engine
