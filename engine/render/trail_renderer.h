#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A ribbon behind a moving object: points are dropped as it moves and fade out after `time`
// seconds, narrowing from startWidth at the object to endWidth at the tail. The point buffer is
// a fixed ring (maxPoints), so trails allocate nothing per frame.
class TrailRenderer : public Renderer {
    ENGINE_COMPONENT("TrailRenderer")
public:
    float time = 0.5f;               // seconds a point lives
    float minVertexDistance = 0.1f;  // world units between dropped points
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0);
    bool emitting = true;
    bool unscaledTime = false;
    int maxPoints = 128;

    void clear();
    int pointCount() const { return count_; }
    // Oldest first.
    Vec2 point(int i) const;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void draw(RenderContext& ctx) override;
    bool worldBounds(Vec2& min, Vec2& max) const override;
    void inspect(Inspector& in) override;

private:
    struct TrailPoint {
        Vec2 position;
        double time;
    };
    double now() const;
    void ensureCapacity();
    void prune(double now);
    const TrailPoint& at(int i) const { return ring_[static_cast<std::size_t>((head_ + i) % static_cast<int>(ring_.size()))]; }

    std::vector<TrailPoint> ring_;
    int head_ = 0;  // index of the oldest point
    int count_ = 0;
    std::vector<Vec2> scratchPoints_;
};

}  // namespace engine
