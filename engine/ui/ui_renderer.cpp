/*
 * Draws the graphics of each root canvas in two passes: placeNodes works out a model and a clip
 * per node, then draw goes through the graphics and looks both up by node index. models_ and
 * childClips_ run parallel to canvas.nodes() and are refilled for each canvas, so their contents
 * hold only until the next placeNodes call.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_rect.h"

namespace engine {

UiRenderer::UiRenderer(RenderSystem& renderSystem, int overlayOrder) : rs_(renderSystem) {
    overlayId_ = rs_.addOverlay([this](RenderSystem::OverlayFrame& f) { draw(f); }, overlayOrder);
}

// The overlay callback holds this, so it must be gone before the object is.
UiRenderer::~UiRenderer() { rs_.removeOverlay(overlayId_); }

Affine2 UiRenderer::modelOf(const GameObject& object) {
    const Transform& t = object.transform();
    const Vec3 s = t.localScale();
    const Affine2 local = Affine2::trs(t.localPosition().xy(), t.localRotation(), {s.x, s.y});
    return object.parent() ? modelOf(*object.parent()) * local : local;
}

void UiRenderer::placeNodes(const Canvas& canvas) {
    const auto& nodes = canvas.nodes();
    models_.resize(nodes.size());
    childClips_.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Canvas::Node& n = nodes[i];
        // The entries of an inactive node keep old values. That does no harm as long as draw skips
        // the same nodes, and nodes below an inactive one are inactive too.
        if (!n.object->activeInHierarchy()) continue;
        Clip clip;
        if (n.parent < 0) {
            // The top node has no parent entry to build on, so its model takes in the whole chain
            // of objects above it.
            models_[i] = modelOf(*n.object);
            rootClip_.any = UiMask::clipFor(*n.object, rootClip_.min, rootClip_.max);
            clip = rootClip_;
        } else {
            const Transform& t = n.object->transform();
            const Vec3 s = t.localScale();
            const auto p = static_cast<std::size_t>(n.parent);
            // Needs the parent's entry to be filled already, so nodes must list parents before
            // children.
            models_[i] = models_[p] * Affine2::trs(t.localPosition().xy(), t.localRotation(), {s.x, s.y});
            clip = childClips_[p];
        }
        // A mask clips its children, not its own graphic.
        if (n.mask && n.mask->enabled() && n.rect) {
            const auto corners = n.rect->screenCorners();
            // The clip is an upright box around the corners, so a rotated mask clips to its
            // bounds: a 100 by 100 square turned 45 degrees lets through about 141 by 141.
            Vec2 lo = corners[0], hi = corners[0];
            for (const Vec2& c : corners) {
                lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
                hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
            }
            if (!clip.any) {
                clip = {true, lo, hi};
            } else {
                // Nested masks intersect. Boxes that do not meet give a minimum above the maximum,
                // such as 120 and 100, and draw then skips the graphic.
                clip.min = {std::max(clip.min.x, lo.x), std::max(clip.min.y, lo.y)};
                clip.max = {std::min(clip.max.x, hi.x), std::min(clip.max.y, hi.y)};
            }
        }
        childClips_[i] = clip;
    }
}

UiRenderer::Clip UiRenderer::clipOf(const Canvas& canvas, int node) const {
    const int parent = canvas.nodes()[static_cast<std::size_t>(node)].parent;
    // Takes the parent's entry, because a node's own entry already includes its own mask.
    return parent < 0 ? rootClip_ : childClips_[static_cast<std::size_t>(parent)];
}

void UiRenderer::draw(RenderSystem::OverlayFrame& frame) {
    if (!ctx_) ctx_ = std::make_unique<UiDrawContext>(frame.shapes, frame.text, frame.output);
    else ctx_->reset(frame.shapes, frame.text, frame.output);
    drawn_ = 0;
    DrawList& list = frame.shapes.drawList();
    const auto& canvases = Canvas::rootCanvases();
    for (std::size_t ci = 0; ci < canvases.size(); ++ci) {
        Canvas& canvas = *canvases[ci];
        // Must come before placeNodes, which reads the node list.
        canvas.refresh();
        placeNodes(canvas);
        const auto& graphics = canvas.graphics();
        const auto& nodes = canvas.nodes();
        for (std::size_t gi = 0; gi < graphics.size(); ++gi) {
            const Canvas::Drawn d = graphics[gi];
            const Canvas::Node& node = nodes[static_cast<std::size_t>(d.node)];
            if (!node.object->activeInHierarchy() || !d.graphic->isActiveAndEnabled()) continue;
            const Clip clip = clipOf(canvas, d.node);
            if (clip.any) {
                if (clip.max.x <= clip.min.x || clip.max.y <= clip.min.y) continue;
                const float height = static_cast<float>(frame.output.height);
                const int x0 = static_cast<int>(std::floor(clip.min.x));
                // Clips count y from the bottom, the clip rectangle from the top: with height 720,
                // y from 100 to 300 becomes top 420 and height 200. Rounding goes outward, so
                // partly covered edge pixels are kept.
                const int y0 = static_cast<int>(std::floor(height - clip.max.y));
                list.setClipRect({x0, y0, static_cast<int>(std::ceil(clip.max.x)) - x0,
                                  static_cast<int>(std::ceil(height - clip.min.y)) - y0});
            } else {
                list.clearClipRect();
            }
            ctx_->setModel(models_[static_cast<std::size_t>(d.node)]);
            d.graphic->draw(*ctx_);
            ++drawn_;
        }
        // Keeps the last graphic's clip from reaching whatever is drawn next into this list.
        list.clearClipRect();
    }
}

}  // namespace engine
