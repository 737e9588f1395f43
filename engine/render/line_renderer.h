#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A polyline: points (world space, or the object's local space), a width running from startWidth
// to endWidth and a colour from startColor to endColor along its length, tinted by `color`.
class LineRenderer : public Renderer {
    ENGINE_COMPONENT("LineRenderer")
public:
    bool useWorldSpace = true;
    bool loop = false;
    bool roundCaps = true;  // round ends (ropes, chains)
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float outlineWidth = 0;  // drawn around the line, world units
    Color outlineColor = Color::rgb(28, 28, 36);

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count);
    void setPosition(int index, Vec3 position);
    Vec3 getPosition(int index) const;
    void setPositions(const std::vector<Vec2>& points);
    const std::vector<Vec3>& positions() const { return positions_; }

    void draw(RenderContext& ctx) override;
    bool worldBounds(Vec2& min, Vec2& max) const override;
    // An opaque line of one segment covers its band (a backdrop drawn as a wide line).
    bool opaqueCover(Vec2 (&corners)[4]) const override;
    void inspect(Inspector& in) override;

private:
    Vec2 toWorld(Vec3 p) const;
    std::vector<Vec3> positions_;
    std::vector<Vec2> scratchPoints_;
};

}  // namespace engine
