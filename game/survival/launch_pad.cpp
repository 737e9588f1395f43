/*
 * Adds a launch pad to the arenas' hazards and throws the figures that enter it. The registered
 * pair works in two stages: readParams turns a data node into Params, and buildPad fits a slot
 * with a trigger box, a sprite and the LaunchPad. At run time a fighter's part entering the box
 * starts the rest counter and sends its root through throwAll, while fixedUpdate counts the rest
 * down to zero.
 */
#include "game/survival/launch_pad.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"

namespace game {

namespace {

using engine::Color;
using engine::SpriteShape;
using engine::Vec2;

struct Params {
    Vec2 size;
    float speed;
};

Params readParams(const DataNode& n) {
    return {n.vec2("size", {3.2f, 2.4f}, {0.1, 100}), n.number("speed", 26, {0, 200})};
}

// Drawn lying along +x: the base plate at the left end, chevrons pointing along the throw.
engine::Sprite padLook(Vec2 size) {
    engine::Sprite s;
    s.add(HazardKit::part(SpriteShape::RoundedBox, {0.45f, size.y}, {-size.x / 2 + 0.22f, 0}, Color::rgb(70, 78, 96)));
    s.add(HazardKit::part(SpriteShape::RoundedBox, {0.2f, size.y * 0.86f}, {-size.x / 2 + 0.52f, 0}, Color::rgb(255, 196, 60)));
    // Chevrons are placed from the left end and do not stretch with the pad: at the default width
    // of 3.2 they sit at x -0.6, 0.2 and 1.0, with alpha 0.75, 0.55 and 0.35.
    for (int i = 0; i < 3; ++i) {
        engine::SpritePart chevron = HazardKit::detail(SpriteShape::Polygon, {}, {-size.x / 2 + 1.0f + 0.8f * static_cast<float>(i), 0},
                                                       Color{1, 0.85f, 0.3f, 0.75f - 0.2f * static_cast<float>(i)});
        chevron.points = {{-0.25f, 0.6f}, {0.25f, 0}, {-0.25f, -0.6f}, {-0.05f, 0}};
        s.add(chevron);
    }
    return s;
}

void buildPad(engine::GameObject& slot, const Params& p) {
    slot.setLayer(ArenaBuilder::kSceneryLayer);
    auto& box = slot.addComponent<engine::BoxCollider2D>();
    box.setSize(p.size);
    box.setIsTrigger(true);
    HazardKit::addSprite(slot, padLook(p.size), -6);
    slot.addComponent<LaunchPad>().speed = p.speed;
}

}  // namespace

void LaunchPad::addToArenas() { ArenaBuilder::registerHazard("LaunchPad", &readParams, &buildPad); }

void LaunchPad::fixedUpdate() {
    if (rest > 0) rest -= 1;
}

void LaunchPad::onTriggerEnter2D(engine::Collider2D& other) {
    if (rest > 0 || !HazardKit::fighterPart(other.gameObject())) return;
    // Set before the throw, so the ragdoll's other parts entering during the next steps do not
    // start a second one.
    rest = kRestSteps;
    const Vec2 along = transform().transformDirection({1, 0}).normalized();
    throwAll(other.gameObject().root(), along);
}

void LaunchPad::throwAll(engine::GameObject& o, Vec2 along) const {
    // An inactive object ends the walk for its whole branch, while an object without a dynamic
    // body is only passed over and its children are still visited.
    if (!o.activeSelf()) return;
    if (auto* body = o.getComponent<engine::Rigidbody2D>(); body && body->bodyType() == engine::RigidbodyType2D::Dynamic) {
        const Vec2 v = body->velocity();
        // The part of the speed across the throw is kept, the part along it replaced.
        const float alongSpeed = v.x * along.x + v.y * along.y;
        // Needs `along` at unit length. Thrown straight up at 26, a body moving at (3, -10) has an
        // along speed of -10, gains 36 and leaves at (3, 26).
        body->setVelocity(v + along * (speed - alongSpeed));
    }
    for (engine::GameObject* c : o.children()) throwAll(*c, along);
}

void LaunchPad::inspect(engine::Inspector& in) {
    in.field("speed", speed);
    in.field("rest", rest);
}

}  // namespace game
