/*
 * Holds the machinery shared by shooting weapons: building a shot pool, counting steps, aiming and
 * launching projectiles. setUp() fills arrow through ownedShot(), which also lists each shot in
 * owned_ so that weaponStart() can release it from the weapon. During play a derived weapon calls
 * countAndAim() for its timers and aim, then shoot() for whichever projectile it picks.
 */
#include "game/weapons/firearm.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/collision_weapon.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_registry.h"
#include "game/weapons/weapon_pool.h"

namespace game {

void Firearm::setUp(Firearm& w, const WeaponBuild& b) {
    b.kit.setUp(w, b.object, b.entry);
    const DataNode t = WeaponKit::tuningOf(b.entry);
    // Each field's current value serves as the default, so tuning that leaves a key out keeps what
    // the class or the common setup gave.
    w.Speed = t.number("Speed", w.Speed);
    w.speed = t.number("speed", w.speed);
    w.PowerAbilityBigShot = t.text("PowerAbilityBigShot", w.PowerAbilityBigShot);
    if (b.entry.has("indicator"))
        w.gunsprite = b.kit.lookChild(b.object, "Indicator", b.entry.child("indicator"), true)
                          .getComponent<engine::SpriteRenderer>();
    if (t.has("pool")) {
        const DataNode pool = t.child("pool");
        const std::string templ = pool.text("template");
        for (int i = 0, n = pool.integer("count", 0, {0, 64}); i < n; ++i)
            w.arrow.push_back(ownedShot(w, b, templ, b.object.name() + " shot " + std::to_string(i + 1)));
    }
}

engine::GameObject& Firearm::ownedShot(Firearm& w, const WeaponBuild& b, const std::string& templ,
                                       const std::string& name) {
    engine::GameObject& o = b.kit.pooled(templ, name, &b.object);
    w.owned_.push_back(o);
    return o;
}

void Firearm::weaponStart() {
    // The release comes before the hook, so firearmStart() already finds the shots detached from
    // the weapon.
    WeaponPool::release(owned_);
    firearmStart();
}

void Firearm::countAndAim() {
    CoolDownShoot += 1;
    timeFirsAtt += 1;
    // There is no floor here: Cooldown goes on below zero while nothing resets it.
    Cooldown -= 1;
    readAim(Power);
    steer(rb.get(), direction, maniment);
}

void Firearm::shoot(engine::GameObject& shot, float speedY, float scale, float extraRotation, float forward,
                    bool restart) {
    const float rotation = transform().rotation() + extraRotation;
    // The forward offset turns with the shot: at rotation 180, a forward of 2 starts it 2 units
    // below the grip.
    const engine::Vec2 at = transform().position().xy() + engine::Vec2{0, forward}.rotated(rotation);
    if (restart) WeaponPool::respawn(shot, at, rotation);
    else {
        shot.setActive(true);
        WeaponPool::place(shot, at, rotation);
    }
    // Only y is overwritten; x keeps its earlier value, and scale then multiplies both. With x at
    // 0, speedY 20 and scale 1.5 the impulse is (0, 30).
    BulletSpeed.y = speedY;
    WeaponPool::impulseRelative(shot, BulletSpeed * scale);
}

void Firearm::moveBy(engine::Vec2 velocity) {
    // The velocity is per second, so 10 over a step of 0.02 s moves the body by 0.2.
    if (engine::Rigidbody2D* body = rb.get()) body->movePosition(body->position() + velocity * engine::Time::deltaTime());
}

void Firearm::setConstraints(int constraints) {
    if (engine::Rigidbody2D* body = rb.get()) body->setConstraints(constraints);
}

void Firearm::setDamage(engine::GameObject& shot, float damage) {
    // A projectile without a CollisionWeapon is left as it was.
    if (auto* strike = shot.getComponent<CollisionWeapon>()) strike->DAMAGE = damage;
}

void Firearm::inspectFirearm(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    for (std::size_t i = 0; i < arrow.size(); ++i) in.field(("arrow[" + std::to_string(i) + "]").c_str(), arrow[i]);
    in.field("BulletSpeed", BulletSpeed);
    in.field("Speed", Speed);
    in.field("CoolDownShoot", CoolDownShoot);
    in.field("speed", speed);
    in.field("gunsprite", gunsprite);
    in.field("ShootNumber", ShootNumber);
    in.field("ReloadTime", ReloadTime);
    in.field("PowerAbilityBigShot", PowerAbilityBigShot);
}

}  // namespace game
