#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/color_target.h"

namespace engine {

class CanvasGroup;
class UiRect;
class UiDrawContext;

// Base of what a canvas draws (images, texts). Needs a UiRect on the same object.
// `color` is the element's own colour; `tint` is what buttons and other feedback multiply in on
// top (so a press never loses the colour the game set). Raycast targets take pointer events and
// hide what lies behind them.
class UiGraphic : public Component, public ColorTarget {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void setTint(Color t) { tint_ = t; }
    // Colour as drawn: colour x tint, alpha x the canvas groups above.
    Color drawColor() const;
    // The tint's alpha x the canvas groups' alpha: what fades every colour of the graphic.
    float drawAlphaScale() const;

    UiRect* rect() const;
    // Whether a point of the rectangle's local space (from the pivot) takes pointers.
    virtual bool raycastContains(Vec2 local) const;
    virtual void draw(UiDrawContext& ctx) = 0;

    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }
    void inspect(Inspector& in) override;

protected:
    UiGraphic() = default;

private:
    // The rectangle and the first canvas group at or above, found again when the tree changes.
    void link() const;
    mutable UiRect* rect_ = nullptr;
    mutable const CanvasGroup* group_ = nullptr;
    mutable std::uint64_t linkVersion_ = 0;
    Color tint_ = Color::white();
};

}  // namespace engine
