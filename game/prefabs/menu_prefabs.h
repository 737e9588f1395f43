#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
class Scene;
class TextMesh;
}  // namespace engine

namespace game {

// Builders of the menu scene's pieces: world-space sprites, the buttons among them with box
// colliders (the controller finds the button under a touch by its collider). Sizes are world units
// of the menu camera, 100 pixels each at the 1280 x 720 reference.

namespace menu_colors {
inline constexpr engine::Color ink = engine::Color::rgb(28, 28, 36);
inline constexpr engine::Color cream = engine::Color::rgb(255, 248, 231);
inline constexpr engine::Color green = engine::Color::rgb(34, 197, 94);
inline constexpr engine::Color blue = engine::Color::rgb(59, 130, 246);
inline constexpr engine::Color red = engine::Color::rgb(239, 68, 68);
inline constexpr engine::Color orange = engine::Color::rgb(249, 115, 22);
inline constexpr engine::Color purple = engine::Color::rgb(139, 92, 246);
inline constexpr engine::Color yellow = engine::Color::rgb(250, 204, 21);
inline constexpr engine::Color slate = engine::Color::rgb(71, 85, 105);
}  // namespace menu_colors

// A text at a local position: bold with an ink outline, `em` world units high.
engine::TextMesh& menuText(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                           const std::string& text, engine::Vec2 at, float em,
                           engine::Color color = engine::Color::white());

// A sprite object (no collider) at a local position.
engine::GameObject& menuSprite(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                               engine::Sprite sprite, engine::Vec2 at, int order = 0);

// A rounded, outlined button with a label and a collider of its size; `tag` for the tagged ones.
engine::GameObject& menuButton(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                               const std::string& label, engine::Vec2 at, engine::Vec2 size, engine::Color fill,
                               const std::string& tag = "");

// A round arrow button ("<" or ">").
engine::GameObject& menuArrowButton(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                                    engine::Vec2 at, bool pointsRight, engine::Color fill, float diameter = 0.52f);

// A collider-only touch area (the visuals are its children or its neighbours).
engine::GameObject& menuTouchArea(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                                  engine::Vec2 at, engine::Vec2 size);

// A named panel (MenuType marker) holding a group of menu objects; `card` draws its background.
engine::GameObject& menuPanel(engine::Scene& scene, const std::string& name, engine::Vec2 at);
engine::Sprite menuCard(engine::Vec2 size, engine::Color fill, engine::Color header, float headerHeight);

// The stick figure of the previews, feet at the origin, facing +x, 4.4 units tall at scale 1;
// tinted by its renderer's colour. `inflate` grows every part (the outline silhouette behind it).
engine::Sprite stickFigureSprite(float inflate = 0);
// The figure's eyes, drawn apart so that helmets can sit between the head and the eyes.
engine::Sprite figureEyesSprite();
// The figure's head centre and radius, and its weapon hand, at scale 1.
inline constexpr engine::Vec2 kFigureHead{0, 3.98f};
inline constexpr float kFigureHeadRadius = 0.42f;
inline constexpr engine::Vec2 kFigureHand{1.15f, 3.1f};

// A weapon's picture (id 1..30; 0 is the "Random" badge), grip at the origin, about 1.3 tall.
engine::Sprite weaponIcon(int id);

// Small icons of the menu.
engine::Sprite padlockIcon();
engine::Sprite heartIcon(engine::Color fill);
engine::Sprite speakerIcon();
engine::Sprite houseIcon();
// A rewarded video: a small screen with a play triangle.
engine::Sprite videoIcon();
engine::Sprite handIcon(engine::Color fill);

// An arena preview card for the option screen: `map` marker with MapNum = index (-1 survival,
// 21 random), drawn in the arena's backdrop colours with its name.
engine::GameObject& arenaPreview(engine::Scene& scene, engine::GameObject* parent, int index, engine::Vec2 at,
                                 engine::Vec2 size);

}  // namespace game
