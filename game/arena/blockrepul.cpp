/*
 * Builds a bouncy pad whose sprite lights up on contact. The bounce comes from the collider's
 * bounciness; the component handles only the light. A contact sets colorIntensity to 1 and
 * fixedUpdate lowers it to a resting level, both painting the sprite that start has looked up.
 */
#include "game/arena/blockrepul.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"

namespace game {

using engine::Color;
using engine::SpriteShape;
using engine::Vec2;

void blockrepul::start() { Bloc = getComponent<engine::SpriteRenderer>(); }

void blockrepul::onCollisionEnter2D(const engine::Collision2D&) {
    colorIntensity = 1;
    if (Bloc) Bloc->color = Color{0, 1, 0, 1};
}

void blockrepul::fixedUpdate() {
    // The fade runs 1, 0.95, 0.9 and so on, and stops at about 0.1, some 18 steps after the
    // contact; a new contact restarts it from 1.
    if (colorIntensity <= 0.1f) return;
    colorIntensity -= 0.05f;
    if (Bloc) Bloc->color = Color{0, colorIntensity, 0, 1};
}

void blockrepul::inspect(engine::Inspector& in) {
    in.field("Bloc", Bloc);
    in.field("colorIntensity", colorIntensity);
}

namespace {

struct Params {
    Vec2 size;
    float bounciness;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("blockrepul");
    Params p{HazardKit::positiveSize(n, t), n.number("bounciness", t.number("bounciness"))};
    if (p.bounciness < 0) n.fail("bounciness", "must not be negative");
    return p;
}

// A spring base with a lamp strip on top: the strip takes the flash (it is the tinted part) and
// rests dark green between bounces.
engine::Sprite padLook(Vec2 size) {
    engine::Sprite s;
    engine::SpritePart base = HazardKit::part(SpriteShape::RoundedBox, size, {}, Color::rgb(70, 78, 96));
    base.cornerRadius = 0.12f;
    s.add(base);
    // Slanted bars stand every 0.5, beginning 0.4 inside the left edge: a width of 3 gives five,
    // at -1.1, -0.6, -0.1, 0.4 and 0.9, while a pad 0.5 wide gets none.
    for (float x = -size.x / 2 + 0.4f; x < size.x / 2 - 0.2f; x += 0.5f)
        s.add(HazardKit::detail(SpriteShape::Rectangle, {0.1f, size.y * 0.5f}, {x, -size.y * 0.1f}, Color::rgb(180, 186, 200),
                                false, 30));
    // The strip's top lies at 0.36 + 0.19 = 0.55 of the height, slightly above the collider's top
    // at 0.5. White leaves its colour to the tint.
    engine::SpritePart lamp = HazardKit::part(SpriteShape::RoundedBox, {size.x * 0.96f, size.y * 0.38f}, {0, size.y * 0.36f},
                                              Color::white(), true);
    lamp.cornerRadius = 0.1f;
    lamp.detail = true;
    s.add(lamp);
    return s;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    slot.setLayer(ArenaBuilder::kSceneryLayer);
    slot.setTag("rebond");
    auto& box = slot.addComponent<engine::BoxCollider2D>();
    box.setSize(p.size);
    box.setBounciness(p.bounciness);
    auto& sprite = HazardKit::addSprite(slot, padLook(p.size), -7);
    sprite.color = Color{0, 0.1f, 0, 1};  // the flash's resting colour
    slot.addComponent<blockrepul>();
}

}  // namespace

void blockrepul::addToArenas() { ArenaBuilder::registerHazard("blockrepul", &readParams, &buildHazard); }

}  // namespace game
