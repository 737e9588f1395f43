/*
 * Raises a crate out of whatever scenery it was placed in. The physics step runs down a counter,
 * and the trigger callback lifts the crate while that counter is still positive. buildHazard gives
 * the crate two boxes: a solid one that rests on things, and a smaller trigger that decides
 * whether it is still buried.
 */
#include "game/arena/propulseur_position.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"

namespace game {

using engine::Color;
using engine::SpriteShape;
using engine::Vec2;

void PropulseurPosition::start() { time = kLiftSteps; }

void PropulseurPosition::fixedUpdate() {
    // The count comes to rest at -4, so it cannot run on for the length of a match.
    if (time >= -3) time -= 1;
}

void PropulseurPosition::onTriggerStay2D(engine::Collider2D& other) {
    // Also blocks lifting before start() has run, because time is 0 until then.
    if (time < 1) return;
    const engine::GameObject& o = other.gameObject();
    // The lift belongs to the callback, not to the step: two tagged colliders overlapped in the
    // same step raise the crate by 1 unit instead of 0.5.
    if (o.compareTag("sol") || o.compareTag("rebond")) transform().translate({0, kLiftPerStep, 0});
}

void PropulseurPosition::inspect(engine::Inspector& in) { in.field("time", time); }

namespace {

struct Params {
    Vec2 size;
    float mass;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("PropulseurPosition");
    Params p{HazardKit::positiveSize(n, t), HazardKit::positive(n, "mass", t)};
    return p;
}

// A steel crate with a thruster arrow: it is the one that climbs out of the ground.
engine::Sprite crateLook(Vec2 size) {
    engine::Sprite s;
    engine::SpritePart body = HazardKit::part(SpriteShape::RoundedBox, size, {}, Color::rgb(120, 150, 176));
    body.cornerRadius = 0.12f;
    s.add(body);
    s.add(HazardKit::detail(SpriteShape::RoundedBox, {size.x * 0.8f, size.y * 0.8f}, {}, Color::rgb(96, 124, 150)));
    const float a = std::min(size.x, size.y);
    s.add(HazardKit::part(SpriteShape::Polygon, {1, 1}, {0, a * 0.12f}, Color::rgb(255, 180, 40)));
    // Index 2 is the polygon, the third part added above; a part inserted before it would take
    // these points instead.
    s.part(2).points = {{-a * 0.28f, 0}, {a * 0.28f, 0}, {0, a * 0.3f}};
    s.add(HazardKit::part(SpriteShape::Rectangle, {a * 0.18f, a * 0.32f}, {0, -a * 0.16f}, Color::rgb(255, 180, 40)));
    return s;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    slot.setLayer(ArenaBuilder::kSceneryLayer);
    slot.addComponent<engine::Rigidbody2D>().setMass(p.mass);
    auto& solid = slot.addComponent<engine::BoxCollider2D>();
    solid.setSize(p.size);
    solid.setFriction(0.6f);
    // The sensing box sits inside the crate: resting on the ground it no longer overlaps it.
    auto& sense = slot.addComponent<engine::BoxCollider2D>();
    // For a crate 2 units high centred on the ground line, the trigger reaches 0.9 below it. Two
    // lifts bring the trigger 0.1 clear of the ground, with the solid box just touching it.
    sense.setSize(p.size * 0.9f);
    sense.setIsTrigger(true);
    HazardKit::addSprite(slot, crateLook(p.size), -6);
    slot.addComponent<PropulseurPosition>();
}

}  // namespace

void PropulseurPosition::addToArenas() { ArenaBuilder::registerHazard("PropulseurPosition", &readParams, &buildHazard); }

}  // namespace game
