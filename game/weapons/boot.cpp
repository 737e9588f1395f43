/*
 * Gives the wearer faster legs and, on a flick, a push that arms a blast for the next collision.
 * The builder finds the two thighs and prepares the trail and the blast, and weaponStart then sets
 * leg speed and knock-back. From there GoOn links the two callbacks: fixedUpdate arms it, and
 * onCollisionEnter2D uses it up.
 */
#include "game/weapons/boot.h"

#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/trail_renderer.h"
#include "game/fighter/jambe.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Boot::addToWeapons() {
    WeaponRegistry::add("Boot", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& kit = b.kit;
        auto& w = b.object.addComponent<Boot>();
        kit.setUp(w, b.object, b.entry);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.PowerAbilityExplosion = t.text("PowerAbilityExplosion", w.PowerAbilityExplosion);
        // Each thigh is looked up by name plus the kit's suffix; one that isn't found leaves its
        // reference empty, and weaponStart passes over it.
        for (auto [leg, name] : {std::pair{&w.vite, "Cuisse"}, std::pair{&w.vite2, "Cuisse 2"}})
            if (engine::GameObject* thigh = kit.part(name + kit.suffix())) *leg = thigh->getComponent<Jambe>();
        w.YOYO = b.object;
        w.TrailYOYO = kit.trail(b.object, b.entry.child("trail"), 8);
        w.TrailYOYO->startColor = w.readyColor();
        w.ExplosionYoyo = kit.pooled(t.text("ExplosionYoyo"), b.object.name() + " explosion", &b.object);
        return &w;
    });
}

void Boot::weaponStart() {
    for (Jambe* leg : {vite.get(), vite2.get()})
        if (leg) leg->revSpeed = kLegSpeed;
    if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
    if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
    WeaponPool::release(ExplosionYoyo.get());
}

void Boot::fixedUpdate() {
    timeFirsAtt += 1;
    yoyoPower -= 1;
    Cooldown -= 1;
    if (readAim(Power, true) && Cooldown <= 0) {
        // A flick that is ready to be replaced no longer counts, so an unused blast is disarmed
        // before the new gesture is tested.
        GoOn = false;
        testGesture();
    }
    if (takeFlick()) {
        play(PowerAbility);
        yoyoPower = kBoostSteps;
        Cooldown = kCooldown;
        // The push is the fixed kKick; the aim plays no part in its direction or strength.
        if (rb) rb->addForce(kKick, engine::ForceMode2D::Impulse);
        if (TrailYOYO) TrailYOYO->startColor = engine::Color::white();
        GoOn = true;
    }
    // Comes after the flick has set Cooldown anew; tested earlier, it would leave the trail in its
    // ready colour for the step of the flick.
    if (Cooldown <= 0) {
        if (TrailYOYO) TrailYOYO->startColor = readyColor();
        GoOn = false;
    }
}

void Boot::onCollisionEnter2D(const engine::Collision2D&) {
    // Contact with anything at all sets off an armed boot, as the collision itself is not looked
    // at. GoOn is cleared before the blast is checked, so one flick gives at most one blast, and a
    // contact while the last blast is still active uses up the charge without a sound.
    if (!GoOn) return;
    GoOn = false;
    engine::GameObject* blast = ExplosionYoyo.get();
    if (!blast || blast->activeSelf()) return;
    play(PowerAbilityExplosion);
    WeaponPool::activateAt(*blast, transform().position().xy(), transform().rotation());
}

void Boot::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("vite", vite);
    in.field("vite2", vite2);
    in.field("yoyoPower", yoyoPower);
    in.field("YOYO", YOYO);
    in.field("TrailYOYO", TrailYOYO);
    in.field("ExplosionYoyo", ExplosionYoyo);
    in.field("PowerAbilityExplosion", PowerAbilityExplosion);
    in.field("GoOn", GoOn);
    in.field("speed", speed);
    in.field("KnockBack", KnockBack);
    in.field("KnockBackTaille", KnockBackTaille);
}

}  // namespace game
