/*
 * Runs a fist weapon with three randomly drawn powers, fired by a flick and timed by one falling
 * Cooldown. In each step fixedUpdate steers, counts down and reads the aim, lets use() start a
 * power if the fist is ready, and then calls flame() and flight() to carry on whatever was
 * started. The flags flametrow and Flight tell those two which power is running, since StatePower
 * already holds the next one. Both effects end at a Cooldown above zero, so they are over before
 * another flick can start a power.
 */
#include "game/weapons/iron_hand.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/player_direction.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void IronHand::addToWeapons() {
    WeaponRegistry::add("IronHand", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<IronHand>();
        setUp(w, b);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.PowerAbilityFly = t.text("PowerAbilityFly", w.PowerAbilityFly);
        w.PowerAbilityFire = t.text("PowerAbilityFire", w.PowerAbilityFire);
        w.PowerAbilityLaser = t.text("PowerAbilityLaser", w.PowerAbilityLaser);
        const std::string name = b.object.name();
        w.Indic = b.kit.lookChild(b.object, "Indic", b.entry.child("indicator"), true).getComponent<engine::SpriteRenderer>();
        // The flame and the jet ride on the fist; the laser and the puffs fly free.
        w.Flamme = w.ownedLook(b, "flame", "Flamme");
        w.Propulsion = b.kit.jet(b.object, b.entry.child("jet"));
        w.Laser = w.ownedObject(b, t.text("Laser"), name + " Laser");
        w.FlammeEffect = w.ownedObject(b, t.text("FlammeEffect"), name + " FlammeEffect");
        // Flight pushes this body, the fighter's trunk, and not the fist itself.
        w.Corps = b.kit.partBody(b.kit.second ? "Corps d" : "Corps");
        if (b.kit.hand) w.DirIronHand = b.kit.hand->getComponent<PlayerDirection>();
        return &w;
    });
}

void IronHand::powerStart() {
    // Also the index into kPowerColors, so its three entries must keep the order of the Ability
    // values.
    StatePower = drawPower(kLastPower);
    paint(Indic.get(), kPowerColors[StatePower]);
}

void IronHand::fixedUpdate() {
    steer(rb.get(), direction, maniment);
    timeFirsAtt += 1;
    Cooldown -= 1;
    readAim(Power);
    if (Cooldown <= 0) {
        testGesture();
        paint(Indic.get(), kPowerColors[StatePower]);
        if (takeFlick()) use();
    }
    // Called after use(), so a power's first step is the step of the flick itself.
    flame();
    flight();
}

void IronHand::use() {
    Cooldown = kCooldown;
    switch (StatePower) {
        case Flame:
            if (Flamme) {
                // Nothing else in this class switches the flame off, so it is turned off and on
                // again to make every use a fresh activation.
                Flamme->setActive(false);
                Flamme->transform().setLocalRotation(turned(kTurn));
                Flamme->setActive(true);
            }
            flametrow = true;
            play(PowerAbilityFire);
            // Holds the fist's angle for the first 15 steps of the flame, from Cooldown 140 to
            // 125, where flame() lets it go.
            freezeRotation(true);
            break;
        case Fly:
            if (Propulsion) {
                Propulsion->transform().setLocalRotation(turned(kTurn));
                Propulsion->setActive(true);
            }
            Flight = true;
            // Replaces the 140 set above: a flight reloads faster, and its marks in flight() count
            // down from 100.
            Cooldown = kFlightCooldown;
            play(PowerAbilityFly);
            break;
        default:
            if (Laser) {
                WeaponPool::respawn(*Laser, transform().position().xy(), transform().rotation());
                WeaponPool::impulseWorld(*Laser, Power * kLaserImpulse);
            }
            play(PowerAbilityLaser);
            break;
    }
    paint(Indic.get(), kUsed);
    StatePower = drawPower(kLastPower);
}

void IronHand::flame() {
    // Puffs come when Cooldown is a multiple of 15, first at 135, then 120, 105 and so on. The one
    // at 30 is switched off in the same step by the block below.
    if (flametrow && Cooldown >= kFlameUntil && Cooldown % kPuffEvery == 0 && FlammeEffect) {
        // A puff is placed in the scene, so it needs the fist's own rotation added; the flame and
        // the jet ride on the fist and take the turn alone.
        WeaponPool::respawn(*FlammeEffect, transform().position().xy(), transform().rotation() + turned(kTurn));
        WeaponPool::impulseRelative(*FlammeEffect, {0, kPuffImpulse});
    }
    if (Cooldown == kFlameUntil && flametrow) {
        flametrow = false;
        if (FlammeEffect) FlammeEffect->setActive(false);
    }
    if (Cooldown == kRotationFreeAt && flametrow) freezeRotation(false);
}

void IronHand::flight() {
    if (!Flight) return;
    if (Cooldown >= kFlightFrom) {
        // Pushes against the vertical aim for 80 steps, from Cooldown 100 to 21: a Power.y of 1
        // gives a force of -405, a Power.y of -1 gives 405. The sideways part stays zero.
        if (Corps) Corps->addForce({0, Power.y * -1.5f * kFlightForce});
    } else if (Cooldown == kFlightUntil) {
        // Cooldown falls by one a step, so it meets 20 exactly once, right after the last push.
        if (Propulsion) Propulsion->setActive(false);
        Flight = false;
    }
}

void IronHand::freezeRotation(bool frozen) {
    if (engine::Rigidbody2D* body = rb.get()) body->setFreezeRotation(frozen);
}

void IronHand::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("Laser", Laser);
    in.field("Flamme", Flamme);
    in.field("FlammeEffect", FlammeEffect);
    in.field("Propulsion", Propulsion);
    in.field("StatePower", StatePower);
    in.field("DirIronHand", DirIronHand);
    in.field("Indic", Indic);
    in.field("flametrow", flametrow);
    in.field("Flight", Flight);
    in.field("Corps", Corps);
    in.field("FlightDir", FlightDir);
    in.field("PowerAbilityFly", PowerAbilityFly);
    in.field("PowerAbilityFire", PowerAbilityFire);
    in.field("PowerAbilityLaser", PowerAbilityLaser);
    in.field("speed", speed);
    in.field("facing", facing);
}

}  // namespace game
