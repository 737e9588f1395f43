/*
 * Works out the colour, fade and hit area of a canvas graphic, reading its rectangle and canvas
 * group through link(), which looks them up again only when the scene's structure version changes.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UiGraphic::link() const {
    const std::uint64_t v = Scene::structureVersion();
    if (linkVersion_ == v) return;
    linkVersion_ = v;
    rect_ = getComponent<UiRect>();
    group_ = CanvasGroup::firstFor(gameObject());
}

Color UiGraphic::drawColor() const {
    link();
    Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    c.a *= CanvasGroup::alphaFrom(group_);
    return c;
}

// Leaves out color.a, for parts with a colour of their own, such as an image's outline.
float UiGraphic::drawAlphaScale() const {
    link();
    return tint_.a * CanvasGroup::alphaFrom(group_);
}

UiRect* UiGraphic::rect() const {
    link();
    return rect_;
}

bool UiGraphic::raycastContains(Vec2 local) const {
    const UiRect* r = rect();
    return r && r->rect().contains(local);
}

void UiGraphic::inspect(Inspector& in) {
    in.field("color", color);
    in.field("raycastTarget", raycastTarget);
}

}  // namespace engine
