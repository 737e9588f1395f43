/*
 * Builds the saw and runs its one power. Each step steers the wielder's arm, runs the shared ready
 * step and turns a flick into a longer blade arm. Cooldown also marks the step at which the arm
 * shrinks back, so the two calls to scaleArm must stay paired.
 */
#include "game/weapons/sci.h"

#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void SCi::addToWeapons() {
    WeaponRegistry::add("SCi", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<SCi>();
        s.setUp(w, weapon, entry);
        w.Bras = s.partBody("Avant Bras" + s.suffix());
        w.AutreBras = s.partBody("Avant Bras 2" + s.suffix());
        w.Corps = s.partBody("Corps" + s.suffix());
        w.symboleUlt = s.lookChild(weapon, "symboleUlt", entry.child("indicator"), true).getComponent<engine::SpriteRenderer>();
        // The blade arm: a child without a body of its own, so it strikes as part of the saw.
        engine::GameObject& arm = s.scene.createObject("Bras Scie", &weapon);
        // Drawn one below the entry's order: 9 when none is given.
        s.addLook(arm, entry.child("arm"), entry.integer("order", 10) - 1);
        return &w;
    });
}

// Multiplies the present y scale of the direct children, the indicator as well as the arm. As the
// factor is relative, lengthening must be undone by its inverse: 2 becomes 10, then 2 again.
void SCi::scaleArm(float factor) {
    for (engine::GameObject* child : gameObject().children()) {
        if (child->getComponent<SCi>()) continue;
        engine::Vec3 scale = child->transform().localScale();
        scale.y *= factor;
        child->transform().setLocalScale(scale);
    }
}

void SCi::fixedUpdate() {
    steer(Bras.get(), direction, maniment);
    readyStep(symboleUlt.get());
    if (takeFlick()) {
        play(PowerAbility);
        Cooldown = kCooldown;
        paint(symboleUlt.get(), engine::Color::black());
        scaleArm(kLengthen);
    }
    // Counting from 220, this falls 85 steps after the flick. The test is for equality because a
    // range would shrink the arm again on every step.
    if (Cooldown == kShortenAt) scaleArm(1 / kLengthen);
}

void SCi::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("Bras", Bras);
    in.field("AutreBras", AutreBras);
    in.field("Corps", Corps);
    in.field("ReculLance", ReculLance);
    in.field("StopContinue", StopContinue);
    in.field("Montagne", Montagne);
    in.field("symboleUlt", symboleUlt);
}

}  // namespace game
