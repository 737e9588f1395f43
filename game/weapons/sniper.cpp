/*
 * Runs the rifle's two kinds of shot: the flick's big shot, timed by Cooldown, and the steady fire
 * while aiming, paced by CoolDownShoot. The two are tested one after the other, so both can leave
 * in the same step. The big shot is one object reused for each flick, while steady shots come from
 * the arrow pool.
 */
#include "game/weapons/sniper.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_types.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Sniper::fixedUpdate() {
    countAndAim();
    gestureWhenReady(gunsprite.get(), isBlue ? kCyan : kRed, kBlack);
    if (takeFlick()) {
        play(PowerAbilityBigShot);
        Cooldown = kBigShotCooldown;
        // The big shot leaves turned half a turn in its own frame.
        if (SuperBullet) shoot(*SuperBullet, SpeedUltime, 1, 180, 0, true);
        moveBy(Power * speed);
    }
    if (aiming() && CoolDownShoot >= kShotEvery) {
        // Reset before a bullet is looked for: if none is free, this shot is skipped and the count
        // must reach 55 again.
        CoolDownShoot = 0;
        if (engine::GameObject* bullet = WeaponPool::firstFree(arrow)) {
            play(PowerAbility);
            shoot(*bullet, Speed, 1);
            setDamage(*bullet, kShotDamage);
            // Half the big shot's push: with speed 10, Power * 5 against Power * 10.
            moveBy(Power * (speed * 0.5f));
        }
    }
}

void Sniper::inspect(engine::Inspector& in) {
    inspectFirearm(in);
    in.field("SuperBullet", SuperBullet);
    in.field("SpeedUltime", SpeedUltime);
}

void Sniper::addToWeapons() {
    WeaponRegistry::add("Sniper", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Sniper>();
        setUp(w, b);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.SpeedUltime = t.number("SpeedUltime", w.SpeedUltime);
        w.SuperBullet = ownedShot(w, b, t.text("SuperBullet"), b.object.name() + " big shot");
        return &w;
    });
}

}  // namespace game
