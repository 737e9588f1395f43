/*
 * Fires two kinds of shot from one step function: a flick sends three owned big bullets, while
 * holding an aim takes ordinary bullets from the arrow pool. The two have separate timers,
 * Cooldown for the flick and CoolDownShoot with ReloadTime for the magazine. Both kinds also move
 * the gun along Power, an ordinary shot with half the big shot's strength.
 */
#include "game/weapons/gun.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_types.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Gun::fixedUpdate() {
    // The rotation freeze of a big shot lasts one step.
    setConstraints(engine::RigidbodyConstraints2D::None);
    countAndAim();
    gestureWhenReady(gunsprite.get(), isBlue ? kSky : kRed, kBlack);
    if (takeFlick()) {
        play(PowerAbilityBigShot);
        Cooldown = kBigShotCooldown;
        if (SuperBullet) shoot(*SuperBullet, Speed, 1.5f, 0, 0, true);
        setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        moveBy(Power * speed);
        // The side bullets leave 10 degrees to either side of the middle one.
        if (SuperBullet1) shoot(*SuperBullet1, Speed, 1.5f, kSpread, 0, true);
        if (SuperBullet2) shoot(*SuperBullet2, Speed, 1.5f, -kSpread, 0, true);
    }
    if (ReloadTime > 0) ReloadTime -= 1;
    if (aiming() && ReloadTime <= 0 && CoolDownShoot >= kShotEvery) {
        // Cleared before a bullet is found, so an empty pool still costs the wait between shots,
        // but no round of the magazine.
        CoolDownShoot = 0;
        if (engine::GameObject* bullet = WeaponPool::firstFree(arrow)) {
            play(PowerAbility);
            ShootNumber += 1;
            // The fourth shot starts the reload and is still fired below. ReloadTime is lowered
            // before it is tested, so firing can resume on the 110th step after it.
            if (ShootNumber == kMagazine) {
                ShootNumber = 0;
                ReloadTime = kReload;
                if (Fumer) Fumer->setActive(true);
            }
            shoot(*bullet, Speed, 1);
            moveBy(Power * (speed * 0.5f));
        }
    }
}

void Gun::inspect(engine::Inspector& in) {
    inspectFirearm(in);
    in.field("SuperBullet", SuperBullet);
    in.field("SuperBullet1", SuperBullet1);
    in.field("SuperBullet2", SuperBullet2);
    in.field("Fumer", Fumer);
}

void Gun::addToWeapons() {
    WeaponRegistry::add("Gun", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Gun>();
        setUp(w, b);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        const std::string big = t.text("SuperBullet");
        w.SuperBullet = ownedShot(w, b, big, b.object.name() + " big shot");
        w.SuperBullet1 = ownedShot(w, b, big, b.object.name() + " big shot 1");
        w.SuperBullet2 = ownedShot(w, b, big, b.object.name() + " big shot 2");
        // Smoke is optional; without the entry Fumer stays empty and the reload runs without it.
        if (b.entry.has("smoke")) w.Fumer = b.kit.lookChild(b.object, "Fumer", b.entry.child("smoke"), false);
        return &w;
    });
}

}  // namespace game
