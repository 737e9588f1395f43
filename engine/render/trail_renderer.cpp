/*
 * Records where an object has been and draws the path as one tapering strip. Each lateUpdate()
 * drops expired points from the ring, then adds the current position if it is far enough from the
 * last one. draw() leaves the ring alone and copies the live points, newest first, into a scratch
 * list. Points sit in the ring in order of time, which lets both pruning and drawing stop at the
 * first point that fails the age test.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/render_context.h"

namespace engine {

void TrailRenderer::awake() { ensureCapacity(); }

// Resizing discards the current trail, since head_ and count_ only make sense for the old ring
// size. At least two slots are kept, and the scratch list has room for every point plus the
// object's live position.
void TrailRenderer::ensureCapacity() {
    const std::size_t cap = static_cast<std::size_t>(std::max(2, maxPoints));
    if (ring_.size() == cap) return;
    ring_.assign(cap, {});
    scratchPoints_.reserve(cap + 1);
    clear();
}

void TrailRenderer::onEnable() {
    Renderer::onEnable();
    clear();  // no streak from where the object was before it went away
}

void TrailRenderer::clear() {
    head_ = 0;
    count_ = 0;
}

// Stamps and ages both come from this clock, so they can be subtracted directly.
double TrailRenderer::now() const { return unscaledTime ? Time::realtimeSinceStartup() : static_cast<double>(Time::time()); }

Vec2 TrailRenderer::point(int i) const { return i >= 0 && i < count_ ? at(i).position : Vec2{}; }

void TrailRenderer::prune(double t) {
    while (count_ > 0 && t - at(0).time > static_cast<double>(time)) {
        // Only the index moves, wrapping at the end: in a ring of 128, 127 is followed by 0.
        head_ = (head_ + 1) % static_cast<int>(ring_.size());
        --count_;
    }
}

void TrailRenderer::lateUpdate() {
    ensureCapacity();  // maxPoints may have changed since awake
    const double t = now();
    prune(t);
    // Pruning comes first so that a trail still ages away after emitting is switched off.
    if (!emitting) return;
    const Vec2 p = transform().position().xy();
    // Measured from the last stored point, not the last frame, so slow movement adds up: at 0.04
    // units a frame and a minimum of 0.1, every third frame stores a point.
    if (count_ > 0 && Vec2::distance(at(count_ - 1).position, p) < minVertexDistance) return;
    const int cap = static_cast<int>(ring_.size());
    if (count_ == cap) {  // full: the oldest goes
        head_ = (head_ + 1) % cap;
        --count_;
    }
    // One past the newest point. With 128 slots full and head_ at 5, the step above leaves head_ 6
    // and count_ 127, so slot 133 % 128 = 5, the one just freed, is reused.
    ring_[static_cast<std::size_t>((head_ + count_) % cap)] = {p, t};
    ++count_;
}

void TrailRenderer::draw(RenderContext& ctx) {
    if (count_ == 0 || time <= 0) return;
    const double t = now();
    scratchPoints_.clear();
    // Head first: the builder blends start -> end along the strip, object -> tail here.
    const Vec2 head = transform().position().xy();
    // Stored points lag behind by up to minVertexDistance; the live position closes that gap.
    if (emitting) scratchPoints_.push_back(head);
    double oldest = t;
    for (int i = count_ - 1; i >= 0; --i) {
        const TrailPoint& tp = at(i);
        if (t - tp.time > static_cast<double>(time)) break;
        // A nearly coincident point would add a segment of almost no length, as when the object
        // rests on its newest point.
        if (!scratchPoints_.empty() && Vec2::distance(scratchPoints_.back(), tp.position) < 1e-4f) continue;
        scratchPoints_.push_back(tp.position);
        oldest = tp.time;
    }
    if (scratchPoints_.size() < 2) return;
    // The tail thins and fades by its age: a trail that has just started is not yet at full length.
    const float tailAge = math::clamp01(static_cast<float>((t - oldest) / static_cast<double>(time)));
    auto tint = [&](Color c) { return Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}; };
    LineStyle style;
    style.units = WidthUnits::World;
    style.startWidth = startWidth;
    // With time 0.5 and an oldest point 0.2 seconds old, tailAge is 0.4, so widths 0.3 to 0 end at
    // 0.18 for now.
    style.endWidth = math::lerp(startWidth, endWidth, tailAge);
    style.startColor = tint(startColor);
    style.endColor = tint(Color::lerp(startColor, endColor, tailAge));
    style.roundCaps = false;
    ctx.shapes().lineStrip(Affine2::identity(), scratchPoints_, style);
}

bool TrailRenderer::worldBounds(Vec2& min, Vec2& max) const {
    // Starting from the object keeps the box valid with no points stored, and covers the stretch
    // from the newest point to the object.
    min = max = transform().position().xy();
    for (int i = 0; i < count_; ++i) {
        const Vec2 p = at(i).position;
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    const float w = std::max(startWidth, endWidth);
    min -= Vec2{w, w};
    max += Vec2{w, w};
    return true;
}

void TrailRenderer::inspect(Inspector& in) {
    Renderer::inspect(in);
    in.field("time", time);
    in.field("minVertexDistance", minVertexDistance);
    in.field("startWidth", startWidth);
    in.field("endWidth", endWidth);
    in.field("startColor", startColor);
    in.field("endColor", endColor);
    in.field("emitting", emitting);
}

}  // namespace engine
