/*
 * Runs a flail head on a cord, one fixed step at a time, and registers the builder that puts it
 * together. Each step draws the cord, counts the timers down, reads the aim, handles a flick, then
 * steers or freezes the body and applies braking. A flick sets Cooldown to 200, and that one
 * number then decides the freeze, the return to the ready colours and when the next gesture is
 * tested.
 */
#include "game/weapons/yoyo.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Yoyo::weaponStart() {
    if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
    if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
    // The burst collider goes back to the pool here; a flick brings it out again at the head.
    WeaponPool::release(ExplosionYoyoCollider.get());
}

engine::Color Yoyo::readyImage() const { return isBlue ? engine::Color{0, 0.3f, 1, 1} : engine::Color{1, 0.3f, 0, 1}; }

void Yoyo::fixedUpdate() {
    const engine::Vec2 head = YOYO ? YOYO->transform().position().xy() : transform().position().xy();
    // Without a hand the cord's two ends coincide and distance is 0.
    const engine::Vec2 hand = Bras ? Bras->transform().position().xy() : head;
    distance = (hand - head).length();
    if (engine::LineRenderer* cord = filDuYoyo.get()) {
        cord->setPosition(0, {head, 0});
        cord->setPosition(1, {hand, 0});
    }
    timeFirsAtt += 1;
    yoyoPower -= 1;
    Cooldown -= 1;
    // readAim() stands first in the condition, so the aim is read during the cooldown too; only
    // the gesture test waits for it to end.
    if (readAim(Power, true) && Cooldown <= 0) testGesture();

    if (takeFlick()) {
        play(PowerAbility);
        if (ExplosionYoyo) WeaponPool::respawn(*ExplosionYoyo, head, ExplosionYoyo->transform().rotation());
        if (ExplosionYoyoCollider) WeaponPool::respawn(*ExplosionYoyoCollider, head, 0);
        yoyoPower = kBurstSteps;
        Cooldown = kCooldown;
        if (TrailYOYO) TrailYOYO->startColor = engine::Color::white();
        paint(ImageIsReady.get(), kGrey);
    }

    if (engine::Rigidbody2D* body = rb.get()) {
        // After a flick yoyoPower reaches 0 at step 30, but the next check freezes the body again
        // while Cooldown is above 150, so it comes loose at step 50. With the two checks swapped
        // it would come loose 20 steps early.
        if (yoyoPower <= 0) body->setConstraints(engine::RigidbodyConstraints2D::None);
        // It hangs in the air for the first 50 steps of the cooldown.
        if (Cooldown > kFrozenAbove) body->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        else steer(body, direction, speed * 1.2f);
    }

    // On the step of a flick Cooldown is already 200 here, so the white trail and the grey
    // indicator stay until step 200.
    if (Cooldown <= 0) {
        if (TrailYOYO) TrailYOYO->startColor = readyColor();
        paint(ImageIsReady.get(), readyImage());
    }

    if (stopCounter > 0) {
        stopCounter -= 1;
        // Leaving steering aside, a speed of 10 falls to 7.7 on contact and then to 5.5, 3.9 and
        // 2.8 over the three braking steps.
        if (rb) rb->setVelocity(rb->velocity() / 1.4f);
    }
}

void Yoyo::onCollisionEnter2D(const engine::Collision2D& hit) {
    if (!hit.gameObject || !hit.gameObject->compareTag("arme")) return;
    if (rb) rb->setVelocity(rb->velocity() / 1.3f);
    // Set, not added to, so contacts in quick succession do not pile up braking steps.
    stopCounter = kBrakeSteps;
}

void Yoyo::inspect(engine::Inspector& in) {
    inspectCommon(in);
    in.field("Bras", Bras);
    in.field("speed", speed);
    in.field("YOYO", YOYO);
    in.field("TrailYOYO", TrailYOYO);
    in.field("ExplosionYoyo", ExplosionYoyo);
    in.field("ExplosionYoyoCollider", ExplosionYoyoCollider);
    in.field("filDuYoyo", filDuYoyo);
    in.field("ImageIsReady", ImageIsReady);
    in.field("yoyoPower", yoyoPower);
    in.field("distance", distance);
    in.field("stopCounter", stopCounter);
    in.field("speedYoyoPower", speedYoyoPower);
    in.field("realVelocity", realVelocity);
    in.field("KnockBack", KnockBack);
    in.field("KnockBackTaille", KnockBackTaille);
    inspectAim(in, "YoyoMoove", "YoyoPower");
}

void Yoyo::addToWeapons() {
    WeaponRegistry::add("Yoyo", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Yoyo>();
        const WeaponKit& kit = b.kit;
        kit.setUp(w, b.object, b.entry);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.speed = t.number("speed", w.speed);
        w.YOYO = b.object;
        if (kit.hand) w.Bras = kit.hand->gameObject();
        auto& trail = b.object.addComponent<engine::TrailRenderer>();
        trail.time = 0.25f;
        trail.startWidth = 0.45f;
        trail.endWidth = 0;
        trail.startColor = w.readyColor();
        trail.endColor = engine::Color::white().withAlpha(0);
        trail.sortingOrder = 8;
        w.TrailYOYO = trail;
        engine::GameObject& cordObject = kit.scene.createObject("filDuYoyo", &b.object);
        auto& cord = cordObject.addComponent<engine::LineRenderer>();
        // The cord is a child of the head, but fixedUpdate() writes world positions; read as local
        // ones they would be offset by the head's own position.
        cord.useWorldSpace = true;
        cord.setPositionCount(2);
        cord.startWidth = cord.endWidth = 0.07f;
        cord.startColor = cord.endColor = engine::Color::rgb(125, 138, 151);
        cord.outlineWidth = 0.025f;
        cord.outlineColor = kit.outline;
        cord.sortingOrder = 7;
        w.filDuYoyo = cord;
        w.ImageIsReady = kit.lookChild(b.object, "ImageIsReady", b.entry.child("indicator"), true)
                             .getComponent<engine::SpriteRenderer>();
        w.ExplosionYoyo = kit.lookChild(b.object, "ExplosionYoyo", b.entry.child("burst"), false);
        w.ExplosionYoyoCollider = kit.pooled(t.text("burstCollider"), b.object.name() + " burst", &b.object);
        return &w;
    });
}

}  // namespace game
