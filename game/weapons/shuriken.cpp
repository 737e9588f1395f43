/*
 * Runs the star through a cycle of three throws and a dash, counted by NumberShuriken. A flick
 * sets Cooldown, and when that reaches 0 one of two indicators shows which power comes next. The
 * dash has its own counter, FireCooldown: the stronger steering, flame, disabled colliders and
 * ghosted fighter that the flick brings are undone when it runs down to kDashEndsAt.
 */
#include "game/weapons/shuriken.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/ghost_state.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Shuriken::weaponStart() { WeaponPool::release(Montagne.get()); }

void Shuriken::setOwnColliders(bool on) {
    // Trigger colliders keep their state; only the solid ones are switched.
    for (engine::Collider2D* c : gameObject().getComponents<engine::Collider2D>())
        if (!c->isTrigger()) c->setEnabled(on);
}

void Shuriken::fixedUpdate() {
    steer(rb.get(), direction, maniment);  // last step's aim
    timeFirsAtt += 1;
    Cooldown -= 1;
    readAim(Power);

    // Equality makes this happen once, on the step the wait ends, though Cooldown goes on below
    // zero.
    if (Cooldown == 0) {
        if (NumberShuriken < kThrows) {
            if (symboleUlt) symboleUlt->setEnabled(true);
        } else if (FireCooldownIndic) {
            FireCooldownIndic->setActive(true);
        }
    }
    if (Cooldown <= 0) testGesture();

    if (takeFlick()) {
        Cooldown = kCooldown;
        if (NumberShuriken < kThrows) {
            play(PowerAbility);
            if (symboleUlt) symboleUlt->setEnabled(false);
            if (engine::GameObject* star = Montagne.get()) {
                // There is one star for all throws, so a new throw takes back the last one. The
                // push that follows is in world axes, so the half turn changes how the star lies
                // and not where it flies.
                WeaponPool::respawn(*star, transform().position().xy(), transform().rotation() + 180);
                WeaponPool::impulseWorld(*star, Power * kThrowSpeed);
                if (auto* body = star->getComponent<engine::Rigidbody2D>())
                    body->addTorque(static_cast<float>(engine::Random::range(-200, 200)));
            }
            NumberShuriken += 1;
        } else {
            play(PowerAbilityUltime);
            if (FireCooldownIndic) FireCooldownIndic->setActive(false);
            FireCooldown = kDashSteps;
            Cooldown = kDashCooldown;
            // Multiplied here and divided by the same factor when the dash ends, so each dash must
            // reach its end before another begins. Cooldown sees to that: 125 - 117 leaves 8 steps
            // to wait after the end.
            maniment *= kDashSteer;
            if (fire) fire->setActive(true);
            setOwnColliders(false);
            if (PlayerParent) GhostState::enter(*PlayerParent, 0, false);
            if (rb) rb->addForce(Power * kDashSpeed, engine::ForceMode2D::Impulse);
            // Starts the cycle over, so three throws come before the next dash.
            NumberShuriken = 0;
        }
    }

    // This also runs on the step of the flick, taking 120 to 119. The old value is 3 on the 117th
    // step after it, when the dash is undone; the counter then idles down to 0.
    if (FireCooldown > 0) {
        const int was = FireCooldown;
        FireCooldown -= 1;
        if (was == kDashEndsAt) {
            maniment /= kDashSteer;
            if (fire) fire->setActive(false);
            if (PlayerParent) GhostState::restore(*PlayerParent, PlayerOneOrTwo, gManag.get(), false);
            setOwnColliders(true);
        }
    }
}

void Shuriken::inspect(engine::Inspector& in) {
    inspectCommon(in);
    in.field("Montagne", Montagne);
    in.field("NumberShuriken", NumberShuriken);
    in.field("speed", speed);
    in.field("fire", fire);
    in.field("FireCooldown", FireCooldown);
    in.field("FireCooldownIndic", FireCooldownIndic);
    in.field("PowerAbilityUltime", PowerAbilityUltime);
    in.field("symboleUlt", symboleUlt);
    in.field("PlayerParent", PlayerParent);
    inspectAim(in);
}

void Shuriken::addToWeapons() {
    WeaponRegistry::add("Shuriken", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Shuriken>();
        const WeaponKit& kit = b.kit;
        kit.setUp(w, b.object, b.entry);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.PowerAbilityUltime = t.text("PowerAbilityUltime", w.PowerAbilityUltime);
        // Built under the weapon, and set free by weaponStart so that a thrown star does not
        // follow the hand.
        w.Montagne = kit.pooled(t.text("star"), b.object.name() + " thrown", &b.object);
        w.symboleUlt = kit.lookChild(b.object, "symboleUlt", b.entry.child("indicator"), true)
                           .getComponent<engine::SpriteRenderer>();
        // The dash mark starts off and the throw mark on, matching NumberShuriken at 0.
        w.FireCooldownIndic = kit.lookChild(b.object, "FireCooldownIndic", b.entry.child("dashReady"), false);
        // The dash's flame is a trail: the fighter's sprites are all hidden while it burns.
        engine::GameObject& fire = kit.scene.createObject("fire", &b.object);
        fire.transform().setLocalPosition(engine::Vec3{kit.mirror(b.entry.child("fire").vec2("at", {0, 0})), 0});
        auto& trail = fire.addComponent<engine::TrailRenderer>();
        trail.time = 1.0f;
        trail.minVertexDistance = 0.05f;
        trail.startWidth = 1.6f;
        trail.endWidth = 0.2f;
        trail.startColor = engine::Color::rgb(255, 150, 40);
        trail.endColor = engine::Color::rgb(255, 60, 20).withAlpha(0);
        trail.sortingOrder = 13;
        fire.setActive(false);
        w.fire = fire;
        return &w;
    });
}

}  // namespace game
