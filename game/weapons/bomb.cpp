/*
 * Throws bombs from a pool along the aim, one per flick. weaponStart makes sure there is a pool,
 * and fixedUpdate counts, steers and reads the gesture, with everything after the flick test
 * running only in the step of a throw. The thrown bomb is an object of its own; this weapon stays
 * in the hand.
 */
#include "game/weapons/bomb.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/weapon_choose.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void bomb::weaponStart() {
    rb = getComponent<engine::Rigidbody2D>();
    gunsprite = getComponent<engine::SpriteRenderer>();
    // The bombs are the round's spare bombs when the scene gave none.
    if (SuperBullet.empty())
        if (weaponChoose* wc = scene().findObjectOfType<weaponChoose>(true))
            SuperBullet = PlayerOneOrTwo ? wc->BombRouge : wc->BombBleu;
}

void bomb::fixedUpdate() {
    CoolDownShoot += 1;
    Cooldown -= 1;
    timeFirsAtt += 1;
    engine::Rigidbody2D* body = rb.get();
    // Cleared at every step, so a constraint set on this body from elsewhere lasts no longer than
    // the next step.
    if (body) body->setConstraints(engine::RigidbodyConstraints2D::None);
    readAim(Power);
    steer(body, direction, maniment);

    gestureWhenReady(gunsprite.get(), engine::Color::black(), engine::Color::white());
    if (!takeFlick()) return;
    Cooldown = kCooldown;
    play(PowerAbility);
    // With every bomb in flight nothing is thrown; the cooldown and the sound are spent all the same.
    engine::GameObject* thrown = WeaponPool::spawn(SuperBullet, transform().position().xy(), transform().rotation());
    if (thrown) {
        BulletSpeed.x = Speed;
        // Speed, with a capital, drives the bomb: at 10 an aim of (1, 0) gives an impulse of (10,
        // 0) and a torque of 20.
        WeaponPool::impulseWorld(*thrown, Power * Speed);
        if (auto* b = thrown->getComponent<engine::Rigidbody2D>()) b->addTorque(Speed * 2);
    }
    // The small speed moves the hand's body, not the bomb. It is 0 unless the tuning sets it, and
    // then the body is moved to where it already is.
    if (body) body->movePosition(body->position() + Power * (speed * 0.5f * engine::Time::deltaTime()));
}

void bomb::inspect(engine::Inspector& in) {
    inspectCommon(in);
    for (std::size_t i = 0; i < SuperBullet.size(); ++i)
        in.field(("SuperBullet[" + std::to_string(i) + "]").c_str(), SuperBullet[i]);
    in.field("BulletSpeed", BulletSpeed);
    in.field("Speed", Speed);
    in.field("CoolDownShoot", CoolDownShoot);
    in.field("ShootNumber", ShootNumber);
    in.field("ReloadTime", ReloadTime);
    in.field("speed", speed);
    in.field("gunsprite", gunsprite);
    inspectAim(in);
}

void bomb::addToWeapons() {
    WeaponRegistry::add("bomb", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<bomb>();
        b.kit.setUp(w, b.object, b.entry);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.Speed = t.number("Speed", w.Speed);
        w.speed = t.number("speed", w.speed);
        return &w;
    });
}

}  // namespace game
