/*
 * Draws a text label inside its element's rectangle. draw() gets a texture from the text cache,
 * rendered at the pixel size the text covers on screen, and places it in canvas units: outline
 * copies first, the text itself on top. texture() and draw() both take the pixel size from
 * rasterSize(), and the two must agree or the label would come out at the wrong size.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/render/text_cache.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Keeps the horizontal part of the anchor, which lines up the lines within the block. The vertical
// part takes effect through the pivot in draw().
TextAlignment lineAlignment(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return TextAlignment::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return TextAlignment::Right;
    default: return TextAlignment::Center;
    }
}

}  // namespace

void UiText::inspect(Inspector& in) {
    UiGraphic::inspect(in);
    in.field("text", text);
    in.field("fontSize", fontSize);
    in.field("alignment", alignment);
    in.field("bold", bold);
    in.field("outlineWidth", outlineWidth);
    in.field("outlineColor", outlineColor);
}

Vec2 UiText::preferredSize() const {
    RenderSystem* rs = RenderSystem::current();
    TextCache* tc = rs ? rs->textCache() : nullptr;
    if (!tc || text.empty()) return {};
    // Measured at fontSize pixels, where one pixel equals one canvas unit, so the result needs no
    // scaling.
    const PixelSize s = tc->measure(text, bold ? FontFace::Bold : FontFace::Regular, std::clamp(fontSize, 1, 512));
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

int UiText::rasterSize(float pixelScale) const {
    // Rendered at the size it covers on the screen, so it is never blurred by scaling.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)), 1, 512);
}

const TextTexture* UiText::texture(TextCache& cache, float pixelScale) const {
    if (text.empty()) return nullptr;
    return cache.get(text, bold ? FontFace::Bold : FontFace::Regular, rasterSize(pixelScale), lineAlignment(alignment));
}

void UiText::draw(UiDrawContext& ctx) {
    const UiRect* r = rect();
    TextCache* tc = ctx.text();
    if (!r || !tc || text.empty()) return;
    const Color c = drawColor();
    if (c.a <= 0) return;
    const float scale = ctx.pixelScale();
    if (scale <= 0) return;
    const TextTexture* tt = texture(*tc, scale);
    if (!tt || !tt->texture) return;
    const Vec2 pivot = ShapeBuilder::pivotOf(alignment);
    const UiBox b = r->rect();
    const Vec2 at{b.x + b.width * pivot.x, b.y + b.height * pivot.y};
    // Font size 32 at scale 1.5 is rendered at 48 pixels, so a pixel covers 32 / 48 = 0.667 units.
    // Dividing by the clamped size keeps the label's canvas size when the limit of 512 applies.
    const float unitsPerPixel = static_cast<float>(fontSize) / static_cast<float>(rasterSize(scale));
    if (outlineWidth > 0) {
        // The outline fades together with the text.
        const Color oc = outlineColor.withAlpha(outlineColor.a * drawAlphaScale());
        const float w = outlineWidth;
        static constexpr Vec2 kDirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                          {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
        for (const Vec2& d : kDirs) ctx.shapes().text(ctx.model(), *tt, at + d * w, pivot, oc, unitsPerPixel);
    }
    ctx.shapes().text(ctx.model(), *tt, at, pivot, c, unitsPerPixel);
}

}  // namespace engine
