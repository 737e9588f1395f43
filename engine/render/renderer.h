#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/render/color_target.h"

namespace engine {

class RenderContext;

// Base of everything the render system draws in world space. Drawing order: sorting layer value,
// then sortingOrder, then z (larger z is farther away and draws first), then creation order.
class Renderer : public Component, public ColorTarget {
public:
    Color color = Color::white();
    int sortingLayer = 0;  // a value from SortingLayers ("Default" = 0)
    int sortingOrder = 0;

    // Sets the sorting layer by name; unknown names keep the current layer.
    void setSortingLayerName(const std::string& name);
    std::string sortingLayerName() const;

    // Emits this renderer's geometry for one camera.
    virtual void draw(RenderContext& ctx) = 0;
    // World-space bounds for culling; false when unknown (always drawn).
    virtual bool worldBounds(Vec2& min, Vec2& max) const {
        (void)min;
        (void)max;
        return false;
    }
    // A convex quadrilateral in world space (corners in order around) inside which this renderer
    // paints every pixel opaque, but for a soft edge of at most a pixel; false when it has none.
    // The render system leaves out what such a cover hides: the camera's clear and the renderers
    // drawn before it that lie wholly inside it.
    virtual bool opaqueCover(Vec2 (&corners)[4]) const {
        (void)corners;
        return false;
    }

    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }

    void onEnable() override;
    void onDisable() override;
    // Lists colour, sortingLayer, sortingOrder; derived classes call it first.
    void inspect(Inspector& in) override;

    // Renderers enabled in any scene (the render system filters by scene).
    static const std::vector<Renderer*>& enabledRenderers();

protected:
    Renderer() = default;
};

}  // namespace engine
