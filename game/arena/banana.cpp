/*
 * Catches a fighter on contact, spins its body parts for a fixed number of physics steps and then
 * switches itself off. The collision handler picks the parts, raises their drag, turns off their
 * balance and starts the countdown; fixedUpdate applies the torque, and release hands the parts
 * back. Etat marks a running spin and gates both the handler and fixedUpdate. The rest reads the
 * peel's size from arena data and builds its collider, sprite and component.
 */
#include "game/arena/banana.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"
#include "game/core/game_manager.h"
#include "game/fighter/equilibre.h"

namespace game {

using engine::Color;
using engine::SpriteShape;

namespace {
void setBalance(engine::Rigidbody2D* body, bool on) {
    if (!body) return;
    if (auto* balance = body->getComponent<Equilibre>()) balance->setEnabled(on);
}
}  // namespace

void banana::start() {
    timeDisapear = 0;
    Etat = false;
    HazardKit::managers(scene(), gManag, Manager, &Camera);
    if (!source) source = HazardKit::soundEffect(scene());
}

void banana::onEnable() {
    timeDisapear = 0;
    Etat = false;
}

void banana::onCollisionEnter2D(const engine::Collision2D& collision) {
    // Etat is tested first, so contacts during a spin can't replace Corps1 and Corps2 while their
    // drag and balance are still altered.
    if (Etat || !collision.gameObject || !HazardKit::fighterPart(*collision.gameObject)) return;
    engine::GameObject* root = collision.gameObject->parent();
    Parentstick = root;
    rotationSide = engine::Random::range(0, 2) == 0 ? kSpin : -kSpin;
    if (root) {
        bool first = true;
        for (engine::Rigidbody2D* body : root->getComponentsInChildren<engine::Rigidbody2D>()) {
            if (!body->gameObject().compareTag("pointfaible")) continue;
            // Corps1 takes the first tagged part, so it is set whenever a part was found;
            // onDisable relies on this.
            if (first) Corps1 = body;
            else Corps2 = body;
            first = false;
            body->setDrag(kCaughtDamping);
            setBalance(body, false);
        }
    }
    // Set even when no parent or tagged part was found: the countdown then runs without torque and
    // the peel still vanishes.
    Etat = true;
    timeDisapear = kSpinSteps;
}

void banana::fixedUpdate() {
    if (!Etat) return;
    timeDisapear -= 1;
    const float impulse = rotationSide * engine::Time::fixedDeltaTime();
    if (Corps1) Corps1->addTorque(impulse, engine::ForceMode2D::Impulse);
    if (Corps2) Corps2->addTorque(impulse, engine::ForceMode2D::Impulse);
    // The count goes from 40 to 39 on the first step, so it reaches 1 on the 39th, after that
    // step's torque.
    if (timeDisapear == 1) {
        release();
        gameObject().setActive(false);
    }
}

void banana::release() {
    for (engine::Rigidbody2D* body : {Corps1.get(), Corps2.get()}) {
        if (!body) continue;
        body->setDrag(0);
        setBalance(body, true);
    }
    // Emptying both references keeps onDisable from releasing the parts a second time once the
    // spin has ended by itself.
    Corps1.reset();
    Corps2.reset();
}

void banana::onDisable() {
    // Covers a peel switched off in mid-spin: the fighter would otherwise keep the high drag and
    // stay without balance.
    if (Corps1) release();
    Etat = false;
    timeDisapear = 0;
}

void banana::inspect(engine::Inspector& in) {
    in.field("Etat", Etat);
    in.field("timeDisapear", timeDisapear);
    in.field("source", source);
    in.field("PowerAbility", PowerAbility);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Camera", Camera);
    in.field("Parentstick", Parentstick);
    in.field("Corps1", Corps1);
    in.field("Corps2", Corps2);
    in.field("rotationSide", rotationSide);
}

namespace {

struct Params {
    engine::Vec2 size;
};

Params readParams(const DataNode& n) {
    Params p{HazardKit::positiveSize(n, HazardKit::tuning("banana"))};
    return p;
}

// A peel lying flat: a yellow body, three splayed flaps and a brown stalk.
engine::Sprite peelLook(engine::Vec2 size) {
    const float w = size.x, h = size.y;
    const Color yellow = Color::rgb(255, 214, 40), inner = Color::rgb(255, 244, 170);
    engine::Sprite s;
    s.add(HazardKit::part(SpriteShape::Capsule, {w * 0.55f, h * 1.2f}, {-w * 0.3f, h * 0.3f}, yellow, false, 20));
    s.add(HazardKit::part(SpriteShape::Capsule, {w * 0.55f, h * 1.2f}, {w * 0.3f, h * 0.3f}, yellow, false, -20));
    s.add(HazardKit::part(SpriteShape::Capsule, {w * 0.75f, h * 1.6f}, {0, h * 0.45f}, yellow));
    s.add(HazardKit::detail(SpriteShape::Capsule, {w * 0.45f, h * 0.6f}, {0, h * 0.5f}, inner));
    s.add(HazardKit::part(SpriteShape::Rectangle, {w * 0.1f, h * 0.7f}, {0, h * 1.45f}, Color::rgb(110, 76, 40)));
    return s;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    slot.setLayer(ArenaBuilder::kSceneryLayer);
    auto& box = slot.addComponent<engine::BoxCollider2D>();
    box.setSize({p.size.x, p.size.y});
    // Raised by half its height, the box stands on the slot's origin: a height of 0.4 spans y from
    // 0 to 0.4.
    box.setOffset({0, p.size.y / 2});
    box.setFriction(0.05f);
    HazardKit::addSprite(slot, peelLook(p.size), 4);
    slot.addComponent<banana>();
}

}  // namespace

void banana::addToArenas() { ArenaBuilder::registerHazard("banana", &readParams, &buildHazard); }

}  // namespace game
