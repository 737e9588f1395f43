/*
 * Steers two forearms in opposite directions and throws a spear on a flick. The builder finds the
 * fighter's arm bodies and makes the spear, and weaponStart frees the second arm's joint and
 * detaches the spear. In each step fixedUpdate turns the arms, and on a flick it brings that one
 * spear back to the weapon and launches it again.
 */
#include "game/weapons/lancier.h"

#include "engine/core/scene.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/teleportable.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Lancier::addToWeapons() {
    WeaponRegistry::add("Lancier", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<Lancier>();
        const DataNode tuning = entry.child("tuning");
        s.setUp(w, weapon, entry);
        w.ReculLance = tuning.number("ReculLance");
        w.Bras = s.partBody("Avant Bras" + s.suffix());
        w.AutreBras = s.partBody("Avant Bras 2" + s.suffix());
        w.Corps = s.partBody("Corps" + s.suffix());
        w.symboleUlt = s.lookChild(weapon, "symboleUlt", entry.child("indicator"), true).getComponent<engine::SpriteRenderer>();
        engine::GameObject& spear = s.lookChild(weapon, "Montagne", entry.child("Montagne"), false);
        spear.addComponent<teleportable>();
        w.Montagne = spear;
        return &w;
    });
}

void Lancier::weaponStart() {
    // The second arm is steered away from the aim, and joint limits would stop it part of the way
    // round.
    if (AutreBras)
        if (auto* joint = AutreBras->getComponent<engine::HingeJoint2D>()) joint->setUseLimits(false);
    // Detached so that a spear in flight does not follow the weapon's movements.
    if (Montagne) Montagne->setParent(nullptr);
}

void Lancier::fixedUpdate() {
    steer(Bras.get(), direction, maniment);
    // The reversed direction pulls this arm back as the first one reaches forward, with ReculLance
    // from the tuning as its strength.
    steer(AutreBras.get(), direction * -1.0f, ReculLance);
    readyStep(symboleUlt.get());
    if (takeFlick()) {
        play(PowerAbility);
        Cooldown = kCooldown;
        paint(symboleUlt.get(), engine::Color::black());
        // There is no test for a spear still in flight: a new throw takes it from wherever it is.
        if (engine::GameObject* spear = Montagne.get()) {
            WeaponPool::place(*spear, transform().position().xy(), transform().rotation());
            spear->setActive(true);
            if (auto* body = spear->getComponent<engine::Rigidbody2D>()) {
                // The spear is reused, so speed and spin from the last throw are cleared to make
                // each throw start from rest. This has to come before the impulse, or it would
                // wipe out the throw.
                body->setVelocity({});
                body->setAngularVelocity(0);
            }
            WeaponPool::impulseWorld(*spear, Power * kThrow);
        }
    }
}

void Lancier::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("Montagne", Montagne);
    in.field("Bras", Bras);
    in.field("AutreBras", AutreBras);
    in.field("ReculLance", ReculLance);
    in.field("Corps", Corps);
    in.field("StopContinue", StopContinue);
    in.field("symboleUlt", symboleUlt);
}

}  // namespace game
