#include "engine/ui/ui_graphic.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

namespace engine {

Color UiGraphic::drawColor() const {
    Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    c.a *= CanvasGroup::alphaFor(gameObject());
    return c;
}

float UiGraphic::drawAlphaScale() const { return tint_.a * CanvasGroup::alphaFor(gameObject()); }

UiRect* UiGraphic::rect() const { return getComponent<UiRect>(); }

bool UiGraphic::raycastContains(Vec2 local) const {
    const UiRect* r = rect();
    return r && r->rect().contains(local);
}

void UiGraphic::inspect(Inspector& in) {
    in.field("color", color);
    in.field("raycastTarget", raycastTarget);
}

}  // namespace engine
