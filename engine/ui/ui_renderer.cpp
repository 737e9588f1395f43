#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_mask.h"

namespace engine {

UiRenderer::UiRenderer(RenderSystem& renderSystem, int overlayOrder) : rs_(renderSystem) {
    overlayId_ = rs_.addOverlay([this](RenderSystem::OverlayFrame& f) { draw(f); }, overlayOrder);
}

UiRenderer::~UiRenderer() { rs_.removeOverlay(overlayId_); }

Affine2 UiRenderer::modelOf(const GameObject& object) {
    const Transform& t = object.transform();
    const Vec3 s = t.localScale();
    const Affine2 local = Affine2::trs(t.localPosition().xy(), t.localRotation(), {s.x, s.y});
    return object.parent() ? modelOf(*object.parent()) * local : local;
}

void UiRenderer::draw(RenderSystem::OverlayFrame& frame) {
    if (!ctx_) ctx_ = std::make_unique<UiDrawContext>(frame.shapes, frame.text, frame.output);
    else ctx_->reset(frame.shapes, frame.text, frame.output);
    drawn_ = 0;
    DrawList& list = frame.shapes.drawList();
    for (Canvas* canvas : Canvas::rootCanvases()) {
        canvas->refresh();
        graphics_.clear();
        canvas->collectGraphics(graphics_);
        for (UiGraphic* g : graphics_) {
            Vec2 lo, hi;
            if (UiMask::clipFor(g->gameObject(), lo, hi)) {
                if (hi.x <= lo.x || hi.y <= lo.y) continue;
                const int x0 = static_cast<int>(std::floor(lo.x));
                const int y0 = static_cast<int>(std::floor(static_cast<float>(frame.output.height) - hi.y));
                list.setClipRect({x0, y0, static_cast<int>(std::ceil(hi.x)) - x0,
                                  static_cast<int>(std::ceil(static_cast<float>(frame.output.height) - lo.y)) - y0});
            } else {
                list.clearClipRect();
            }
            ctx_->setModel(modelOf(g->gameObject()));
            g->draw(*ctx_);
            ++drawn_;
        }
        list.clearClipRect();
    }
}

}  // namespace engine
