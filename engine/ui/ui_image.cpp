/*
 * Draws a shape or sprite over its rectangle and answers hit tests for it. draw() works out the
 * colour, then runs one emitter either directly or, for a partial fill, through
 * UiDrawContext::drawFilled(), which clips what it emits. Drawing and the optional fill hit test
 * both take fillSettings() and apply it to the whole rectangle, not to spriteBox(), so they follow
 * the same filled area.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_rect.h"

namespace engine {

FillSettings UiImage::fillSettings() const {
    FillSettings f;
    f.method = fillMethod;
    f.origin = fillOrigin;
    // Simple images report a full fill whatever fillAmount holds, which keeps draw() on the direct
    // path.
    f.amount = type == UiImageType::Filled ? math::clamp01(fillAmount) : 1.0f;
    f.clockwise = fillClockwise;
    return f;
}

UiBox UiImage::spriteBox() const {
    const UiRect* r = rect();
    const UiBox box = r ? r->rect() : UiBox{};
    if (!preserveAspect || sprite.empty()) return box;
    const SpriteCache& m = sprite.cache();
    const Vec2 s = m.max - m.min;
    if (s.x <= 0 || s.y <= 0 || box.width <= 0 || box.height <= 0) return box;
    // The smaller ratio makes both sides fit: bounds of 10 x 10 in a 200 x 100 box give k = 10, so
    // a 100 x 100 sprite with 50 free on its left and right.
    const float k = std::min(box.width / s.x, box.height / s.y);
    const Vec2 size = s * k;
    const Vec2 c = box.center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

bool UiImage::raycastContains(Vec2 local) const {
    const UiRect* r = rect();
    if (!r) return false;
    const UiBox box = r->rect();
    if (!box.contains(local)) return false;
    if (fillHitTest && type == UiImageType::Filled) return fillContains(box, fillSettings(), local);
    return true;
}

void UiImage::inspect(Inspector& in) {
    UiGraphic::inspect(in);
    in.field("shape", shape);
    in.field("cornerRadius", cornerRadius);
    in.field("outlineWidth", outlineWidth);
    in.field("outlineColor", outlineColor);
    in.field("gradient", gradient);
    in.field("gradientBottom", gradientBottom);
    in.field("preserveAspect", preserveAspect);
    in.field("type", type);
    in.field("fillMethod", fillMethod);
    in.field("fillOrigin", fillOrigin);
    in.field("fillAmount", fillAmount);
    in.field("fillClockwise", fillClockwise);
    in.field("fillHitTest", fillHitTest);
}

void UiImage::draw(UiDrawContext& ctx) {
    const UiRect* r = rect();
    if (!r) return;
    const UiBox box = r->rect();
    const Color c = drawColor();
    // The alpha tested here includes the image's own colour, so a fully transparent `color` hides
    // the outline too.
    if (c.a <= 0 || box.width <= 0 || box.height <= 0) return;
    auto emit = [&] {
        ShapeBuilder& sb = ctx.shapes();
        const Affine2& model = ctx.model();
        if (!sprite.empty()) {
            // The sprite's bounds stretched over the rectangle (or the part keeping its shape).
            const SpriteCache& m = sprite.cache();
            const Vec2 ms = m.max - m.min;
            if (ms.x <= 0 || ms.y <= 0) return;
            const UiBox sbx = spriteBox();
            // Applied right to left: move the bounds' minimum to the origin, scale to the box,
            // move to its corner. With bounds from -1 to 1 and a box from -50 to 50, 1 becomes 2,
            // then 100, then 50.
            const Affine2 place = Affine2::translation({sbx.x, sbx.y}) *
                                  Affine2::scaling({sbx.width / ms.x, sbx.height / ms.y}) *
                                  Affine2::translation(-m.min);
            SpriteRenderer::drawSprite(sb, sprite, model * place, c, false, false, scratchPoints_);
            return;
        }
        ShapeStyle style = ShapeStyle::solid(c);
        const float fade = drawAlphaScale();
        if (gradient) {
            style.gradient = true;
            // The tint must reach both ends of the gradient, and `c` already holds it for the top.
            // The bottom keeps its own alpha, scaled only by the fade.
            const Color t = tint();
            style.fillBottom = {gradientBottom.r * t.r, gradientBottom.g * t.g, gradientBottom.b * t.b, gradientBottom.a * fade};
        }
        if (outlineWidth > 0)
            style.withOutline(outlineColor.withAlpha(outlineColor.a * fade), outlineWidth, WidthUnits::World);
        const Vec2 centre = box.center();
        const Vec2 size{box.width, box.height};
        switch (shape) {
        case UiShape::Rectangle: sb.rect(model, centre, size, style); break;
        case UiShape::RoundedBox: sb.roundedBox(model, centre, size, cornerRadius, style); break;
        case UiShape::Ellipse: sb.ellipse(model, centre, size * 0.5f, style); break;
        case UiShape::Capsule:
            sb.capsule(model, centre, size, size.x >= size.y ? CapsuleDirection::Horizontal : CapsuleDirection::Vertical,
                       style);
            break;
        }
    };
    const FillSettings fill = fillSettings();
    // An amount of 0 also goes to drawFilled(), which gets no region and draws nothing.
    if (fill.amount >= 1) emit();
    else ctx.drawFilled(box, fill, emit);
}

}  // namespace engine
