/*
 * Turns a scene into one draw list and hands it to the backend. For a frame, renderScene works out
 * the game area, gathers and sorts renderers and cameras, then for each camera picks what is
 * visible, fills the background and lets the renderers append their shapes; debug shapes and
 * overlays follow. The backend's frame opens after the list is complete, so the same list can be
 * played again for a screenshot. The entries, covers, flags and statistics are members reused from
 * frame to frame, and hold the state of the camera or frame last processed.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/text_cache.h"

namespace engine {
namespace {
RenderSystem* gCurrent = nullptr;

// Touching edges count as overlapping, so a renderer that ends exactly on the view's border is
// kept.
bool overlaps(Vec2 aMin, Vec2 aMax, Vec2 bMin, Vec2 bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y;
}

// Every point lies at least `margin` inside the convex quadrilateral `q` (either winding).
bool inside(const Vec2 (&q)[4], const Vec2* points, int count, float margin) {
    // The summed cross products give twice the signed area; its sign tells the winding, and
    // multiplying by it makes the inner side positive for both windings.
    float area = 0;
    for (int k = 0; k < 4; ++k) area += Vec2::cross(q[k], q[(k + 1) % 4]);
    const float sign = area >= 0 ? 1.0f : -1.0f;
    for (int k = 0; k < 4; ++k) {
        const Vec2 e = q[(k + 1) % 4] - q[k];
        const float length = e.length();
        // A collapsed edge has no direction to measure from, so a degenerate cover hides nothing.
        // For the others, cross divided by length is the point's distance from the edge; comparing
        // with margin * length avoids the division.
        if (length <= 0) return false;
        for (int i = 0; i < count; ++i)
            if (sign * Vec2::cross(e, points[i] - q[k]) < margin * length) return false;
    }
    return true;
}

// Covers kept per camera: the first ones met from the top are the ones that hide most.
constexpr std::size_t kMaxCovers = 8;
}  // namespace

RenderSystem::RenderSystem(RenderBackend& backend, TextCache* text)
    : backend_(backend), text_(text), atlas_(std::make_unique<ShapeAtlas>(backend)), shapes_(list_) {
    if (atlas_->valid()) shapes_.setAtlas(atlas_.get());
    list_.reserve(1 << 15, 1 << 16);
    entries_.reserve(512);
    drawn_.reserve(512);
    covers_.reserve(kMaxCovers);
    cameras_.reserve(8);
    gCurrent = this;
}

RenderSystem::~RenderSystem() {
    // A newer render system may have taken over gCurrent; its registration must survive this one's
    // end.
    if (gCurrent == this) gCurrent = nullptr;
}

RenderSystem* RenderSystem::current() { return gCurrent; }

ScreenRect RenderSystem::letterboxArea(PixelSize window, float aspect) {
    // At least one pixel each way keeps the ratio finite for a minimised window. A 1600 x 720
    // window is wider than 16:9, so the width becomes 1280 with 160 to its left; a 1280 x 800 one
    // gets a height of 720 with 40 below.
    const float w = static_cast<float>(std::max(1, window.width)), h = static_cast<float>(std::max(1, window.height));
    if (w / h > aspect) {
        const float width = std::round(h * aspect);
        return {std::floor((w - width) * 0.5f), 0, width, h};
    }
    const float height = std::round(w / aspect);
    return {0, std::floor((h - height) * 0.5f), w, height};
}

int RenderSystem::addOverlay(Overlay overlay, int order) {
    const int id = nextOverlayId_++;
    OverlayEntry e{id, order, std::move(overlay)};
    // upper_bound places the new overlay after those of equal order, so equal orders draw in the
    // order they were added.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& x) { return o < x.order; });
    overlays_.insert(at, std::move(e));
    return id;
}

void RenderSystem::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::render() {
    if (Engine* e = Engine::current()) renderScene(e->scene());
}

void RenderSystem::collect(Scene& scene) {
    entries_.clear();
    for (Renderer* r : Renderer::enabledRenderers()) {
        if (&r->scene() != &scene || r->isDestroyPending() || !r->isActiveAndEnabled()) continue;
        // The sort keys are copied, so a change a renderer makes to its own order while drawing
        // takes effect at the next frame.
        entries_.push_back({r, r->sortingLayer, r->sortingOrder, r->transform().position().z, r->serial()});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
        // std::sort is not stable, so the serial settles ties and keeps overlapping renderers from
        // swapping between frames.
        return a.serial < b.serial;
    });
    cameras_.clear();
    for (Camera* c : Camera::enabledCameras())
        if (&c->scene() == &scene && c->isActiveAndEnabled() && !c->isDestroyPending()) cameras_.push_back(c);
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->serial() < b->serial();
    });
}

void RenderSystem::setPixelSavings(bool on) {
    pixelSavings_ = on;
    shapes_.setPixelSavings(on);
    list_.setCulling(on);
    backend_.setBatchMerging(on);
}

bool RenderSystem::chooseDrawn(const Camera& camera, const Vec2 (&view)[4], float margin) {
    drawn_.assign(entries_.size(), 0);
    covers_.clear();
    // A rotated view is tested by its axis-aligned bounding box, so a renderer near a corner may
    // be kept though it is not visible.
    Vec2 viewMin = view[0], viewMax = view[0];
    for (const Vec2& v : view) {
        viewMin = {std::min(viewMin.x, v.x), std::min(viewMin.y, v.y)};
        viewMax = {std::max(viewMax.x, v.x), std::max(viewMax.y, v.y)};
    }
    // Runs from the last drawn to the first, so each cover is known before the entries beneath it
    // are tested.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Renderer* r = entries_[i].renderer;
        if (!(camera.cullingMask & (1 << r->gameObject().layer()))) continue;
        Vec2 bmin, bmax;
        const bool bounded = r->worldBounds(bmin, bmax);
        if (bounded && !overlaps(bmin, bmax, viewMin, viewMax)) {
            ++stats_.renderersCulled;
            continue;
        }
        if (bounded && pixelSavings_) {
            const Vec2 box[4] = {bmin, {bmax.x, bmin.y}, bmax, {bmin.x, bmax.y}};
            bool hidden = false;
            // The whole bounding box must lie within one cover; two covers that hide it only
            // together do not count.
            for (const Cover& c : covers_) hidden = hidden || inside(c.corners, box, 4, margin);
            if (hidden) {
                ++stats_.renderersCulled;
                ++stats_.renderersHidden;
                continue;
            }
        }
        drawn_[i] = 1;
        Cover cover;
        if (!pixelSavings_ || !r->opaqueCover(cover.corners)) continue;
        if (inside(cover.corners, view, 4, margin)) {
            // Everything below this renderer is hidden, the camera's clear included.
            for (std::size_t k = 0; k < i; ++k) {
                if (!(camera.cullingMask & (1 << entries_[k].renderer->gameObject().layer()))) continue;
                ++stats_.renderersCulled;
                ++stats_.renderersHidden;
            }
            // Entries below i still hold 0 from the assign, so stopping here leaves them out; the
            // loop above is for the counts.
            return false;
        }
        if (covers_.size() < kMaxCovers) covers_.push_back(cover);
    }
    return true;
}

void RenderSystem::drawCamera(Camera& camera, PixelSize output, bool withDebug) {
    const ScreenRect px = camera.pixelRect(area_);
    if (px.width < 1 || px.height < 1) return;
    // Camera rectangles count y from the bottom, clip rectangles from the top: in an output 800
    // high, y = 50 with height 600 gives 800 - 650 = 150.
    const float top = static_cast<float>(output.height) - (px.y + px.height);
    list_.setClipRect({static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(top)),
                       static_cast<int>(std::lround(px.width)), static_cast<int>(std::lround(px.height))});
    // orthographicSize is half the view's height: 5 units in 720 pixels give 72 pixels per unit,
    // and the two-pixel margin below becomes about 0.028 units. The lower limit prevents a
    // division by zero.
    const float ppu = px.height / (2.0f * std::max(camera.orthographicSize, 1e-4f));
    const Vec2 centre = camera.transform().position().xy();
    const float rot = camera.transform().rotation();
    const Vec2 half = camera.viewSize() * 0.5f;
    const Vec2 ax = Vec2{half.x, 0}.rotated(rot), ay = Vec2{0, half.y}.rotated(rot);
    const Vec2 seen[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
    // Two pixels: the soft edges on both sides of a cover and of what it hides, and rounding.
    const bool clearSeen = chooseDrawn(camera, seen, 2.0f / ppu);
    if (!clearSeen && camera.clearFlags == CameraClearFlags::SolidColor) ++stats_.clearsSkipped;
    if (clearSeen && camera.clearFlags == CameraClearFlags::SolidColor) {
        shapes_.setView(Affine2::identity());
        ShapeStyle bg = ShapeStyle::solid(camera.backgroundColor);
        bg.antialias = false;
        shapes_.rect(Affine2::identity(), {px.x + px.width * 0.5f, top + px.height * 0.5f}, {px.width, px.height}, bg);
    }
    // World -> camera frame -> window pixels (y down).
    Affine2 view = Affine2::worldToWindow({0, 0}, ppu, px.x, top, px.width, px.height) * Affine2::rotation(-rot) *
                   Affine2::translation(-centre);
    shapes_.setView(view);
    RenderContext ctx(shapes_, camera, text_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!drawn_[i]) continue;
        entries_[i].renderer->draw(ctx);
        ++stats_.renderersDrawn;
    }
    if (withDebug && debugDraw_ && debugProvider_) {
        DebugDrawSink sink(ctx);
        debugProvider_(sink);
    }
    list_.clearClipRect();
}

void RenderSystem::renderScene(Scene& scene) {
    const PixelSize output = backend_.outputSize();
    area_ = letterbox_ ? letterboxArea(output)
                       : ScreenRect{0, 0, static_cast<float>(output.width), static_cast<float>(output.height)};
    Camera::setScreen(output.width, output.height, area_);
    stats_ = {};
    list_.clear();
    if (text_) text_->nextFrame();
    collect(scene);
    stats_.cameras = static_cast<int>(cameras_.size());
    // Debug shapes go over the main camera's view (the first camera when none is main).
    Camera* debugCamera = nullptr;
    if (debugDraw_ && debugProvider_) {
        debugCamera = Camera::main();
        if (!debugCamera && !cameras_.empty()) debugCamera = cameras_.front();
    }
    for (Camera* c : cameras_) drawCamera(*c, output, c == debugCamera);
    if (!overlays_.empty()) {
        shapes_.setView(Affine2::bottomLeftToWindow(static_cast<float>(output.height)));
        OverlayFrame frame{shapes_, text_, output, area_};
        for (auto& o : overlays_) o.draw(frame);
    }
    stats_.batches = list_.batches().size();
    stats_.vertices = list_.vertexCount();
    stats_.triangles = list_.triangleCount();
    backend_.beginFrame(barColor);
    backend_.submit(list_);
    backend_.endFrame();
    haveFrame_ = true;
}

bool RenderSystem::saveScreenshot(const std::string& path) {
    if (!haveFrame_) {
        Log::write("Screenshot skipped: nothing rendered yet");
        return false;
    }
    // The capture has to come between submit and endFrame. endFrame runs even when the capture
    // failed, so the backend's frame is closed either way.
    backend_.beginFrame(barColor);
    backend_.submit(list_);
    const bool ok = backend_.screenshot(path);
    backend_.endFrame();
    return ok;
}

}  // namespace engine
