/*
 * Fires two kinds of rocket: small ones from the arrow pool while the holder aims, and the single
 * SuperBullet on a flick. The flick also starts a recoil that lasts several steps, with PowerRecul
 * holding its kind and Cooldown serving as its clock. The same clock frees the body's rotation
 * again later on.
 */
#include "game/weapons/bazouka.h"

#include "engine/core/game_object.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Bazouka::firearmStart() {
    // Multiplies the scale each rocket already has, so this must run once per rocket; a second run
    // would make it 1.69 times the size instead of 1.3.
    for (auto& rocket : arrow)
        if (engine::GameObject* o = rocket.get()) o->transform().setLocalScale(o->transform().localScale() * kRocketScale);
    if (mainHing) mainHing->setUseLimits(false);
}

void Bazouka::fixedUpdate() {
    countAndAim();
    gestureWhenReady(gunsprite.get(), engine::Color::white(), engine::Color{0, 0, 0, 0});
    if (takeFlick()) {
        play(PowerAbilityBigShot);
        // Cooldown, sound and recoil follow the flick even when there is no SuperBullet to fire.
        Cooldown = kBigShotCooldown;
        if (SuperBullet) {
            shoot(*SuperBullet, -SpeedBull, 0.2f, 0, 0, true);
            if (auto* body = SuperBullet->getComponent<engine::Rigidbody2D>()) body->setRotation(0);
        }
        moveBy(Power * speed);
        setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        if (SuperShootParticle) SuperShootParticle->setActive(true);
        // An aim of (0, -1) gives the lift, while (1, 0) or a shallow downward (0.8, -0.6) gives
        // the kick.
        PowerRecul = Power.y < -0.7f ? kLift : kKick;
    }
    // The flick's own step is the first of the recoil, at 220, and the kick lasts while Cooldown
    // is 220 to 216. PowerRecul is not cleared afterwards: the Cooldown limits are what stop the
    // push.
    if (PowerRecul == kKick && Cooldown >= kKickUntil) {
        moveBy(Power * speed);
        if (rb) rb->addRelativeForce({0, static_cast<float>(kKick)}, engine::ForceMode2D::Impulse);
    } else if (PowerRecul == kLift && Cooldown >= kLiftUntil) {
        moveBy({0, speed * kLift / 1.7f});
        if (rb) rb->addForce({0, kLift / 1.7f}, engine::ForceMode2D::Impulse);
    }
    // An exact match, so Cooldown must pass through 170 one step at a time or the rotation frozen
    // by the flick stays frozen.
    if (Cooldown == kReleaseAt) setConstraints(engine::RigidbodyConstraints2D::None);
    if (aiming() && CoolDownShoot >= kShotEvery) {
        // Reset before the pool is asked, so a try with no free rocket also costs the full 60
        // steps.
        CoolDownShoot = 0;
        if (engine::GameObject* rocket = WeaponPool::firstFree(arrow)) {
            play(PowerAbility);
            shoot(*rocket, -SpeedBull, 1);
            setDamage(*rocket, kRocketDamage);
            if (rb) rb->addRelativeForce({0, 10}, engine::ForceMode2D::Impulse);
        }
    }
}

void Bazouka::inspect(engine::Inspector& in) {
    inspectFirearm(in);
    in.field("SuperBullet", SuperBullet);
    in.field("SpeedBull", SpeedBull);
    in.field("SpeedUltime", SpeedUltime);
    in.field("mainHing", mainHing);
    in.field("limitBras", limitBras);
    in.field("SuperShootParticle", SuperShootParticle);
    in.field("PowerRecul", PowerRecul);
}

void Bazouka::addToWeapons() {
    WeaponRegistry::add("Bazouka", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Bazouka>();
        setUp(w, b);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.SpeedBull = t.number("SpeedBull", w.SpeedBull);
        w.SuperBullet = ownedShot(w, b, t.text("SuperBullet"), b.object.name() + " big rocket");
        w.mainHing = b.object.getComponent<engine::HingeJoint2D>();
        if (b.entry.has("flash")) w.SuperShootParticle = b.kit.lookChild(b.object, "SuperShootParticle", b.entry.child("flash"), false);
        return &w;
    });
}

}  // namespace game
