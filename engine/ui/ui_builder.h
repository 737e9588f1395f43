#pragma once
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"

namespace engine {

class GameObject;
class Scene;
class UiButton;
class UiRect;
class UiText;

// Short builders of interface pieces, for screens written in code. Positions and sizes are canvas
// units; `anchor` is the point of the parent the position is measured from.
namespace ui {

inline constexpr Color kInk = Color::rgb(28, 28, 36);

// A root canvas object drawn above canvases with a lower `sortingOrder`.
GameObject& canvas(Scene& scene, const std::string& name, int sortingOrder);
UiRect& element(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size);
// An element covering its parent.
UiRect& fill(Scene& scene, const std::string& name, GameObject& parent);
UiImage& box(UiRect& element, UiShape shape, Color color, float outline = 0, float cornerRadius = 12);
// A sprite kept to its proportions in the element; with `raycastTarget` false, touches go to what
// lies under it.
UiImage& picture(UiRect& element, Sprite sprite, bool raycastTarget = true);
UiText& label(UiRect& element, const std::string& text, int fontSize, Color color, float outline = 0);
// A rounded, outlined button with a centred label.
UiButton& button(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                 Color fill, const std::string& text, std::function<void()> onClick);

}  // namespace ui
}  // namespace engine
