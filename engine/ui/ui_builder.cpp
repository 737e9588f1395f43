/*
 * Helpers that create interface objects in a scene and set up their components in one call. Canvas
 * makes a root, element and fill make child rectangles, and box, picture and label add a visual to
 * an existing rectangle; button is composed from these. The returned references let the caller
 * adjust fields afterwards.
 */
#include "engine/ui/ui_builder.h"

#include <utility>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace engine::ui {

GameObject& canvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& root = scene.createObject(name);
    root.addComponent<Canvas>().sortingOrder = sortingOrder;
    root.addComponent<UiRect>();
    return root;
}

UiRect& element(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = scene.createObject(name, &parent);
    auto& r = o.addComponent<UiRect>();
    r.place(anchor, position, size);
    return r;
}

// Takes no anchor or size, because the rectangle stretches with its parent instead of being
// placed.
UiRect& fill(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& o = scene.createObject(name, &parent);
    auto& r = o.addComponent<UiRect>();
    r.stretch();
    return r;
}

UiImage& box(UiRect& element, UiShape shape, Color color, float outline, float cornerRadius) {
    auto& image = element.gameObject().addComponent<UiImage>();
    image.shape = shape;
    image.color = color;
    image.outlineWidth = outline;
    image.outlineColor = kInk;
    image.cornerRadius = cornerRadius;
    return image;
}

// Unlike box, it sets no shape or outline and keeps the sprite's proportions, so the picture may
// not fill the whole rectangle.
UiImage& picture(UiRect& element, Sprite sprite, bool raycastTarget) {
    auto& image = element.gameObject().addComponent<UiImage>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    image.raycastTarget = raycastTarget;
    return image;
}

UiText& label(UiRect& element, const std::string& text, int fontSize, Color color, float outline) {
    auto& t = element.gameObject().addComponent<UiText>();
    t.text = text;
    t.fontSize = fontSize;
    t.bold = true;
    t.color = color;
    t.outlineWidth = outline;
    t.outlineColor = kInk;
    return t;
}

UiButton& button(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                 Color fillColor, const std::string& text, std::function<void()> onClick) {
    UiRect& r = element(scene, name, parent, anchor, position, size);
    // A radius of half the height makes the ends fully round: a button 90 high gets radius 45.
    box(r, UiShape::RoundedBox, fillColor, 5, size.y * 0.5f);
    auto& b = r.gameObject().addComponent<UiButton>();
    b.transition = ButtonTransition::TintAndScale;
    // An empty function is not registered, so a button can be made without an action.
    if (onClick) b.addOnClick(std::move(onClick));
    // The text sits on a child stretched over the button, which puts it after the box in drawing
    // order and so on top. Its font size is 45% of the height, truncated: a height of 90 gives 40.
    // Empty text creates no child.
    if (!text.empty()) label(fill(scene, "Text", r.gameObject()), text, static_cast<int>(size.y * 0.45f), Color::white(), 4);
    return b;
}

}  // namespace engine::ui
