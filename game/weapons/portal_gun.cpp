/*
 * Registers builders for the gun, its portals and its portal shots, and runs the gun each step.
 * The builders leave these objects unlinked; weaponStart later picks two portals and two shots
 * from the fighter's pool, makes the portals each other's partner and gives each shot the portal
 * it belongs to. From then on fixedUpdate steers the gun and turns a flick into a shot, with
 * TimePortal holding whose turn it is.
 */
#include "game/weapons/portal_gun.h"

#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/weapon_choose.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/app_time_or_col.h"
#include "game/weapons/portal.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void PortalGun::addToWeapons() {
    WeaponRegistry::add("PortalGun", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<PortalGun>();
        const DataNode tuning = entry.child("tuning");
        s.setUp(w, weapon, entry);
        // The second fighter's gun is the mirror image: its barrel points along its -x.
        w.Speed = -s.facing * tuning.number("Speed");
        w.BulletSpeed = {0, tuning.number("BulletSpeedY", 0)};
        w.PowerAbility1 = tuning.text("PowerAbility1", w.PowerAbility1);
        w.PowerAbility2 = tuning.text("PowerAbility2", w.PowerAbility2);
        return &w;
    });
    // A portal and its shot are no weapons, so their builders return null; the gun reaches them
    // through the pool in weaponStart.
    WeaponRegistry::add("Portal", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& o = b.object;
        const DataNode& templ = b.entry;
        auto& portal = o.addComponent<Portal>();
        portal.timeToDesactive = templ.integer("timeToDesactive");
        // The closed look is drawn one above the entry's order: with no order given, 11 + 1 = 12.
        portal.PortalFermer = s.lookChild(o, "PortalFermer", templ.child("PortalFermer"), true, templ.integer("order", 11) + 1);
        return nullptr;
    });
    WeaponRegistry::add("PortalShot", [](const WeaponBuild& b) -> WeaponBase* {
        engine::GameObject& o = b.object;
        o.addComponent<appTimeOrCol>();
        return nullptr;
    });
}

void PortalGun::weaponStart() {
    gunsprite = getComponent<engine::SpriteRenderer>();
    // A repeated start keeps a pair that is already linked; if either ref is empty the search runs
    // again.
    if (SuperBullet1 && SuperBullet2) return;
    // The pair of portals and their shots are this fighter's pooled objects of the gun.
    auto* wc = scene().findObjectOfType<weaponChoose>(true);
    if (!wc) return;
    std::vector<engine::GameObject*> portals, shots;
    // The side picks the list, and an object's component decides whether it counts as a portal or
    // a shot, so the two kinds may be mixed in any order.
    for (const auto& ref : PlayerOneOrTwo ? wc->PortalRouge : wc->PortalBleu) {
        if (!ref) continue;
        if (ref->getComponent<Portal>()) portals.push_back(ref.get());
        else if (ref->getComponent<appTimeOrCol>()) shots.push_back(ref.get());
    }
    // With fewer than two of either kind nothing is linked, and fire() then gets null and launches
    // nothing. Extras past the first two are ignored.
    if (portals.size() < 2 || shots.size() < 2) return;
    portals[0]->getComponent<Portal>()->AutrePortal = portals[1];
    portals[1]->getComponent<Portal>()->AutrePortal = portals[0];
    shots[0]->getComponent<appTimeOrCol>()->ObjectApparaitre = portals[0];
    shots[1]->getComponent<appTimeOrCol>()->ObjectApparaitre = portals[1];
    SuperBullet1 = shots[0];
    SuperBullet2 = shots[1];
}

// Respawning comes before the push, since the impulse is relative to the shot and must use the
// rotation just taken from the gun.
void PortalGun::fire(engine::GameObject* shot) {
    if (!shot) return;
    WeaponPool::respawn(*shot, transform().position().xy(), transform().rotation());
    WeaponPool::impulseRelative(*shot, BulletSpeed);
}

void PortalGun::fixedUpdate() {
    CoolDownShoot += 1;
    Cooldown -= 1;
    timeFirsAtt += 1;
    if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::None);
    const bool gesture = readAim(Power);
    // A pull ahead of the gun turns it towards the aim as well as moving it.
    if (rb && direction != engine::Vec2{})
        rb->addForceAtPosition(direction * maniment, rb->position() + direction * kLever);
    // Cooldown goes on falling below zero, hence the <= test. Set to 20 by a flick, it lets
    // gestures through again 20 steps later.
    if (gesture && Cooldown <= 0) testGesture();
    if (takeFlick()) {
        // Speed was stored negated, so this second minus restores the tuned direction: a tuned 30
        // with facing 1 is stored as -30 and fires at +30, while facing -1 fires at -30.
        BulletSpeed.x = -Speed;
        // The first flick uses SuperBullet2, the next SuperBullet1. The turn passes on even when
        // the shot is null.
        if (TimePortal == 0) {
            play(PowerAbility1);
            fire(SuperBullet2.get());
            TimePortal = 1;
        } else {
            play(PowerAbility2);
            fire(SuperBullet1.get());
            TimePortal = 0;
        }
        Cooldown = kCooldown;
    }
}

void PortalGun::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("SuperBullet1", SuperBullet1);
    in.field("SuperBullet2", SuperBullet2);
    in.field("BulletSpeed", BulletSpeed);
    in.field("Speed", Speed);
    in.field("CoolDownShoot", CoolDownShoot);
    in.field("ShootNumber", ShootNumber);
    in.field("ReloadTime", ReloadTime);
    in.field("speed", speed);
    in.field("gunsprite", gunsprite);
    in.field("PowerAbility1", PowerAbility1);
    in.field("PowerAbility2", PowerAbility2);
    in.field("TimePortal", TimePortal);
}

}  // namespace game
