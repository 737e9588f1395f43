/*
 * Turns a hard knock or a rider's touch into an explosion that outlives the crate. Both contact
 * callbacks lead to PlayEffect(), which moves the detached effect to the crate, starts it and then
 * removes the crate. The effect is built as a child of the crate and has to be detached at start,
 * or it would vanish along with it.
 */
#include "game/arena/tnt_script.h"

#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/arena/arena_builder.h"
#include "game/arena/explosion_blast.h"
#include "game/arena/hazard_kit.h"

namespace game {

using engine::Color;
using engine::SpriteShape;
using engine::Vec2;

void TNTScript::start() {
    if (effect) effect->setParent(nullptr);
}

void TNTScript::onCollisionEnter2D(const engine::Collision2D& collision) {
    const bool rider = collision.gameObject && collision.gameObject->layer() == kRiderLayer;
    // The comparison is strict: at a breakForce of 9, a relative speed of exactly 9 does nothing.
    // A rider's limb sets it off at any speed.
    if (rider || collision.relativeVelocity.length() > breakForce) PlayEffect();
}

void TNTScript::onTriggerEnter2D(engine::Collider2D& other) {
    // The crate built here has only a solid box, so this path serves limbs whose own collider is a
    // trigger.
    if (other.gameObject().layer() == kRiderLayer) PlayEffect();
}

void TNTScript::PlayEffect() {
    if (!gameObject().activeInHierarchy()) return;  // set off once, even by two contacts in one step
    if (engine::GameObject* fx = effect.get()) {
        fx->setActive(false);  // a new start, even when it is still sounding from an earlier one
        // Once detached, the effect no longer follows the crate, so it must be placed here, and
        // while it is off, so that it starts in the right spot.
        fx->transform().setPosition(transform().position());
        fx->setActive(true);
    }
    // A crate that is only switched off keeps its effect and can go off again if it is re-enabled.
    // buildHazard sets no tag itself.
    if (compareTag("BOM")) scene().destroy(gameObject());
    else gameObject().setActive(false);
}

void TNTScript::inspect(engine::Inspector& in) {
    in.field("effect", effect);
    in.field("breakForce", breakForce);
}

namespace {

struct Params {
    Vec2 size;
    float breakForce, mass;
    ExplosionBlast::Settings blast;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("TNTScript");
    Params p{HazardKit::positiveSize(n, t), n.number("breakForce", t.number("breakForce")),
             HazardKit::positive(n, "mass", t), ExplosionBlast::settings(&n)};
    // Zero is allowed and makes any contact with some relative speed enough.
    if (p.breakForce < 0) n.fail("breakForce", "must not be negative");
    return p;
}

engine::Sprite crateLook(Vec2 size) {
    engine::Sprite s;
    engine::SpritePart body = HazardKit::part(SpriteShape::RoundedBox, size, {}, Color::rgb(214, 48, 40));
    body.cornerRadius = 0.1f;
    s.add(body);
    // The pale band covers 36% of the height; the label in buildHazard is sized at 30% of it, so
    // both scale together.
    s.add(HazardKit::detail(SpriteShape::Rectangle, {size.x, size.y * 0.36f}, {}, Color::rgb(250, 226, 190)));
    for (float y : {-0.36f, 0.36f})
        s.add(HazardKit::detail(SpriteShape::Rectangle, {size.x, size.y * 0.08f}, {0, y * size.y}, Color::rgb(150, 30, 26)));
    return s;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    engine::Scene& scene = slot.scene();
    slot.setLayer(ArenaBuilder::kSceneryLayer);
    slot.addComponent<engine::Rigidbody2D>().setMass(p.mass);
    slot.addComponent<engine::BoxCollider2D>().setSize(p.size);
    HazardKit::addSprite(slot, crateLook(p.size), -6);
    engine::GameObject& label = scene.createObject("Label", &slot);
    label.transform().setLocalPosition({0, -p.size.y * 0.02f, 0});
    auto& text = label.addComponent<engine::TextMesh>("TNT");
    text.characterSize = p.size.y * 0.3f;
    text.bold = true;
    text.color = Color::rgb(150, 30, 26);
    text.sortingOrder = 1;
    auto& tnt = slot.addComponent<TNTScript>();
    tnt.breakForce = p.breakForce;
    tnt.effect = &ExplosionBlast::build(scene, &slot, p.blast);
}

}  // namespace

void TNTScript::addToArenas() { ArenaBuilder::registerHazard("TNTScript", &readParams, &buildHazard); }

}  // namespace game
