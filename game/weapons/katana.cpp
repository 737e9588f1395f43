/*
 * Swings a blade that a flick sets on fire for a limited time. The builder prepares the flame as a
 * child with a pushing trigger and sparks, and fixedUpdate does the rest: it steers, takes the
 * flick, lights the flame and multiplies maniment, then undoes both when FireCooldown has nearly
 * run out. Each boost has to be matched by exactly one division, so a burn must end before the
 * next flick is accepted; kCooldown at 375 against kBurnSteps at 150 leaves that room.
 */
#include "game/weapons/katana.h"

#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void katana::addToWeapons() {
    WeaponRegistry::add("katana", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<katana>();
        s.setUp(w, weapon, entry);
        w.symboleUlt = s.lookChild(weapon, "symboleUlt", entry.child("indicator"), true).getComponent<engine::SpriteRenderer>();
        // The flame rides on the blade: its trigger pushes the other fighter away from the blade.
        const DataNode flame = entry.child("fire");
        engine::GameObject& fire = s.lookChild(weapon, "fire", flame, false);
        // The point effector works through colliders marked this way; an unmarked one would leave
        // the flame without a push.
        for (engine::Collider2D* c : fire.getComponents<engine::Collider2D>()) c->setUsedByEffector(true);
        auto& push = fire.addComponent<engine::PointEffector2D>();
        push.forceMagnitude = flame.number("force");
        // The mask takes the body layer of the opposite side, so the wielder is not pushed by the
        // flame.
        push.setColliderMask(engine::LayerMask::layer(WeaponLayers::body(!s.second)));
        auto& sparks = fire.addComponent<engine::ParticleSystem>();
        sparks.startColor = engine::Color::rgb(255, 150, 40);
        sparks.startColorAlt = engine::Color::rgb(255, 230, 90);
        sparks.endColor = engine::Color::rgb(200, 40, 20).withAlpha(0);
        sparks.rateOverTime = flame.number("particles", 60);
        sparks.looping = true;
        sparks.direction = 90;
        sparks.spread = 50;
        sparks.emitRadius = 0.25f;
        sparks.gravity = -3;
        sparks.sortingOrder = 12;
        w.fire = fire;
        return &w;
    });
}

void katana::fixedUpdate() {
    // Steering comes before the flick, so the boosted maniment is first felt in the step after it.
    steer(rb.get(), direction, maniment);
    readyStep(symboleUlt.get());
    if (takeFlick()) {
        play(PowerAbility);
        Cooldown = kCooldown;
        if (fire) {
            fire->setActive(true);
            // The sparks are started after the object is active, and by hand at each flick, so
            // every burn begins with them running.
            if (auto* p = fire->getComponent<engine::ParticleSystem>()) p->play();
        }
        FireCooldown = kBurnSteps;
        maniment *= kBurnBoost;
        paint(symboleUlt.get(), kBurning);
    }
    if (FireCooldown > 0) {
        // The flick's own step already takes FireCooldown from 150 to 149, so 3 is met 147 steps
        // after it. The last three counts only bring the counter to rest at 0, and the equality
        // keeps the division from running twice.
        if (FireCooldown == 3) {
            paint(symboleUlt.get(), engine::Color::white());
            maniment /= kBurnBoost;
            if (fire) fire->setActive(false);
        }
        FireCooldown -= 1;
    }
}

void katana::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("fire", fire);
    in.field("FireCooldown", FireCooldown);
    in.field("Montagne", Montagne);
    in.field("StatePower", StatePower);
    in.field("symboleUlt", symboleUlt);
}

}  // namespace game
