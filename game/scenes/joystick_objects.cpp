/*
 * Draws an on-screen stick from two translucent circles, a ring and a knob parented to it, so
 * placing the ring places both.
 */
#include "game/scenes/joystick_objects.h"

#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"

namespace game {

engine::GameObject& addJoystickObject(engine::Scene& s, const char* name) {
    using engine::Color;
    auto& bg = s.createObject(name);
    auto& ring = bg.addComponent<engine::SpriteRenderer>(
        engine::Sprite::circle(1, Color{1, 1, 1, 0.18f}).outlined(0.03f, Color{1, 1, 1, 0.6f}));
    ring.setSortingLayerName("Overlay");
    auto& knob = s.createObject("Knob", &bg);
    // Relative to the ring, so the knob stays 42% of its width whatever size the stick is given.
    knob.transform().setLocalScale({0.42f, 0.42f, 1});
    auto& k = knob.addComponent<engine::SpriteRenderer>(
        engine::Sprite::circle(1, Color{1, 1, 1, 0.75f}).outlined(0.06f, Color{0.11f, 0.11f, 0.14f, 0.8f}));
    k.setSortingLayerName("Overlay");
    // Both circles share the "Overlay" layer; the order keeps the knob above the ring.
    k.sortingOrder = 1;
    return bg;
}

}  // namespace game
