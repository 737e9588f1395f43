/*
 * Slows the other fighter's bodies while they are within a radius of this object and restores
 * their settings afterwards. Enabling collects the victim's bodies and its steered hand; the fixed
 * step then compares where they are with what is already held and acts only on a change. The saved
 * values live in holds_ and steeringSpeed_, so they must be given back before either is
 * overwritten. Disabling is the common way out, including at the end of the round.
 */
#include "game/weapons/time_stop_field.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/endgame.h"
#include "game/fighter/player_direction.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void TimeStopField::addToWeapons() {
    WeaponRegistry::add("TimeStopField", [](const WeaponBuild& b) -> WeaponBase* {
        auto& field = b.object.addComponent<TimeStopField>();
        const DataNode t = WeaponKit::tuningOf(b.entry);
        field.PlayerOneOrTwo = b.kit.second;
        field.radius = t.number("radius", field.radius);
        field.slow = t.number("slow", field.slow);
        field.holdDrag = t.number("holdDrag", field.holdDrag);
        // The victim is looked up by the root name of the fighter who does not own the field; with
        // none found the field stays idle.
        const auto other = b.kit.scene.findAll(b.kit.second ? "Perso" : "Perso 2", true);
        if (!other.empty()) field.Victim = other.front();
        return nullptr;
    });
}

void TimeStopField::awake() { holds_.reserve(48); }

void TimeStopField::onEnable() {
    // Must come before the clear: the list holds the only copy of the original drag and gravity.
    freeAll();
    holds_.clear();
    steering_ = nullptr;
    steeredHand_ = nullptr;
    engine::GameObject* victim = Victim.get();
    if (!victim) return;
    // Bodies are gathered once per enabling, so a part added to the victim later is not slowed.
    for (engine::Rigidbody2D* body : victim->getComponentsInChildren<engine::Rigidbody2D>()) {
        Hold h;
        h.body = *body;
        holds_.push_back(h);
    }
    // The owner's flag is inverted here: a second-fighter owner slows the first fighter's hand,
    // "bout".
    if (engine::GameObject* hand = victim->findChild(PlayerOneOrTwo ? "bout" : "bout2")) {
        steering_ = hand->getComponent<PlayerDirection>();
        steeredHand_ = hand->getComponent<engine::Rigidbody2D>();
    }
}

void TimeStopField::onDisable() { freeAll(); }

void TimeStopField::fixedUpdate() {
    if (endgame::roundEnded(scene())) {
        gameObject().setActive(false);
        return;
    }
    const engine::Vec2 centre = transform().position().xy();
    auto within = [&](engine::Vec2 p) { return engine::Vec2::distance(p, centre) <= radius; };
    for (Hold& h : holds_) {
        engine::Rigidbody2D* body = h.body.get();
        // A destroyed or inactive body counts as outside, so a held one is released rather than
        // left in the count.
        const bool inside = body && body->gameObject().activeInHierarchy() && within(body->position());
        if (inside && !h.inside) hold(h);
        else if (!inside && h.inside) free(h);
    }
    // The hand is steered by moves, not forces: its steering slows with it.
    engine::Rigidbody2D* hand = steeredHand_.get();
    const bool handInside = hand && within(hand->position());
    if (PlayerDirection* pd = steering_.get()) {
        // The flag makes the slowing happen once per entry; without it a speed of 20 would fall to
        // 2, then 0.2, on successive steps.
        if (handInside && !steeringHeld_) {
            steeringSpeed_ = pd->speed;
            pd->speed *= slow;
            steeringHeld_ = true;
        } else if (!handInside && steeringHeld_) {
            pd->speed = steeringSpeed_;
            steeringHeld_ = false;
        }
    }
}

// The caller must have checked that the body exists and is not held yet, or slowed values would be
// saved as the originals.
void TimeStopField::hold(Hold& h) {
    engine::Rigidbody2D& body = *h.body;
    h.drag = body.drag();
    h.angularDrag = body.angularDrag();
    h.gravityScale = body.gravityScale();
    body.setDrag(holdDrag);
    body.setAngularDrag(holdDrag);
    // Slowing time by a factor scales speeds by it but accelerations by its square: at slow 0.1 a
    // gravity scale of 1 becomes 0.01, while a velocity of 10 becomes 1.
    body.setGravityScale(h.gravityScale * slow * slow);
    body.setVelocity(body.velocity() * slow);
    body.setAngularVelocity(body.angularVelocity() * slow);
    h.inside = true;
    held += 1;
}

void TimeStopField::free(Hold& h) {
    if (engine::Rigidbody2D* body = h.body.get()) {
        body->setDrag(h.drag);
        body->setAngularDrag(h.angularDrag);
        body->setGravityScale(h.gravityScale);
    }
    // Done even when the body is gone, so that held stays in step with the flags.
    h.inside = false;
    held -= 1;
}

void TimeStopField::freeAll() {
    for (Hold& h : holds_)
        if (h.inside) free(h);
    if (steeringHeld_) {
        if (PlayerDirection* pd = steering_.get()) pd->speed = steeringSpeed_;
        steeringHeld_ = false;
    }
}

void TimeStopField::inspect(engine::Inspector& in) {
    in.field("PlayerOneOrTwo", PlayerOneOrTwo);
    in.field("Victim", Victim);
    in.field("radius", radius);
    in.field("slow", slow);
    in.field("holdDrag", holdDrag);
    in.field("held", held);
}

}  // namespace game
