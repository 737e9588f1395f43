#pragma once
#include "engine/core/math.h"

namespace engine {

class RenderContext;

// Where a debug-draw provider (the physics layer's shapes and contacts) puts its primitives, in
// world units. Lines and outlines keep a constant pixel width whatever the zoom.
class DebugDrawSink {
public:
    explicit DebugDrawSink(RenderContext& ctx) : ctx_(ctx) {}

    void line(Vec2 a, Vec2 b, Color color);
    void circle(Vec2 centre, float radius, Color color);  // outline
    void solidCircle(Vec2 centre, float radius, Color fill, Color outline);
    // Closed outline through `count` points.
    void polygon(const Vec2* points, int count, Color color);
    void solidPolygon(const Vec2* points, int count, Color fill, Color outline);  // convex
    void point(Vec2 p, float pixels, Color color);
    // Line width in pixels (default 2).
    void setLineWidth(float pixels) { width_ = pixels; }
    int primitiveCount() const { return count_; }

private:
    RenderContext& ctx_;
    float width_ = 2.0f;
    int count_ = 0;
};

}  // namespace engine
