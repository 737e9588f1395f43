#pragma once
#include "engine/render/sprite.h"
#include "engine/ui/ui_fill.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

enum class UiImageType { Simple = 0, Filled = 1 };
enum class UiShape { Rectangle = 0, RoundedBox = 1, Ellipse = 2, Capsule = 3 };

// A flat shape over the element's rectangle (with an optional outline and vertical gradient), or
// a procedural sprite stretched over it. Filled images show only `fillAmount` of themselves,
// horizontally, vertically or as a pie (see FillMethod for the origins).
class UiImage : public UiGraphic {
    ENGINE_COMPONENT("UiImage")
public:
    UiShape shape = UiShape::Rectangle;
    float cornerRadius = 12;  // canvas units, rounded boxes
    float outlineWidth = 0;   // canvas units, drawn outside the shape
    Color outlineColor = Color::rgb(28, 28, 36);
    bool gradient = false;    // from `color` at the top to `gradientBottom` at the bottom
    Color gradientBottom = Color::rgb(200, 200, 200);
    Sprite sprite;            // when not empty, drawn instead of the shape
    bool preserveAspect = false;

    UiImageType type = UiImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Pointers hit only the filled part (otherwise the whole rectangle, filled or not).
    bool fillHitTest = false;

    FillSettings fillSettings() const;
    // Where the sprite is drawn inside the rectangle (all of it, or the centred part that keeps
    // the sprite's proportions).
    UiBox spriteBox() const;

    bool raycastContains(Vec2 local) const override;
    void draw(UiDrawContext& ctx) override;
    void inspect(Inspector& in) override;

private:
    std::vector<Vec2> scratchPoints_;
};

}  // namespace engine
