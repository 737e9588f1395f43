/*
 * Runs weapons that dash on a stored charge: a repeating timer lowers Propulsion towards kFull, a
 * flick with a full bar sets RecupHit, and the dash steps raise Propulsion until it passes 0. Zero
 * is empty and negative is charged, so full is tested with <=. The stages of fixedUpdate share
 * Powerhit, Propulsion and RecupHit and depend on their order; the derived weapon supplies the
 * movement itself through dashMove and restMove.
 */
#include "game/weapons/charge_bar_weapon.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "game/fighter/jambe.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void ChargeBarWeapon::drawBar(engine::LineRenderer* line, float propulsion) {
    if (!line) return;
    if (line->positionCount() < 2) line->setPositionCount(2);
    line->setPosition(1, {0, propulsion, 0});
}

void ChargeBarWeapon::setUp(ChargeBarWeapon& w, const WeaponBuild& b) {
    const WeaponKit& kit = b.kit;
    kit.setUp(w, b.object, b.entry);
    const DataNode tuning = WeaponKit::tuningOf(b.entry);
    w.speed2 = tuning.number("speed2");
    w.Jambe1 = kit.part("Cuisse" + kit.suffix());
    w.Jambe2 = kit.part("Cuisse 2" + kit.suffix());
    // Jet and bar are optional; without them Gaz and SwordCharge are not set here, and the code
    // that uses them checks for that.
    if (b.entry.has("jet")) w.Gaz = kit.jet(b.object, b.entry.child("jet"));
    if (b.entry.has("bar")) w.SwordCharge = kit.bar(b.object, b.entry.child("bar"));
}

void ChargeBarWeapon::weaponStart() {
    if (SwordCharge) Base = SwordCharge->startColor;
    if (Jambe1) Jambecode1 = Jambe1->getComponent<Jambe>();
    if (Jambe2) Jambecode2 = Jambe2->getComponent<Jambe>();
    chargeStart();
    invokeRepeating([this] { refillTick(); }, kFirstTick, kTickEvery);
}

void ChargeBarWeapon::refillTick() {
    // From 0, the default step of 0.35 takes ten ticks to pass -3.4, reaching -3.5, and the
    // eleventh sets -3.4. Ticks go on during a dash, each giving back five dash steps of 0.07.
    Propulsion = refilled(Propulsion, tickStep());
    drawBar(SwordCharge.get(), Propulsion);
}

void ChargeBarWeapon::setGaz(bool on) {
    if (Gaz) Gaz->setActive(on);
}

void ChargeBarWeapon::fixedUpdate() {
    // The legs swing as if the fighter were steered along the weapon's push.
    if (Jambecode1) Jambecode1->WeaponMoove = Powerhit;
    if (Jambecode2) Jambecode2->WeaponMoove = Powerhit;

    // Aim: a dash keeps its own line and ignores the stick.
    const engine::Vec2 raw = RecupHit < kDashAimSteps ? rawAim() : Powerhit * 0.5f;
    // A centred stick keeps the last aim. In a dash the value goes round unchanged: (0.6, 0.8) is
    // halved to (0.3, 0.4) and doubled back.
    if (raw != engine::Vec2{}) Powerhit = raw * 2;
    direction = unitOrZero(raw);
    aimLength = raw.length();

    testGesture();
    timeFirsAtt += 1;

    if (Propulsion <= kFull && zeroAtteintGaz) {
        zeroAtteintGaz = false;
        if (SwordCharge) SwordCharge->startColor = Base;
    }
    clearPowerhit();

    if (RecupHit > 0) {
        RecupHit -= 1;
        if (Propulsion <= 0) {
            // From -3.4, with no refill tick in between, 49 rises bring the bar to 0.03 and the
            // following step ends the push.
            Propulsion += kDashRise;
            drawBar(SwordCharge.get(), Propulsion);
            dashMove();
        } else {
            // The bar has run out.
            Powerhit = {};
            Propulsion = 0;
            setGaz(false);
            zeroAtteintGaz = true;
        }
    }
    // Tested after the countdown, so the step that takes RecupHit from 1 to 0 also runs this.
    if (RecupHit <= 0) restMove();

    if (takeFlick()) {
        drawBar(SwordCharge.get(), Propulsion);
        // A flick with a bar that is not full is spent without effect.
        if (Propulsion <= kFull && timeFirsAtt > kFirstAttackSteps) {
            play(PowerAbility);
            // The dash block above has already run, so the dash first moves the weapon on the next
            // step.
            RecupHit = kDashSteps;
            setGaz(true);
            if (SwordCharge) SwordCharge->startColor = engine::Color::black();
        }
        if (RecupHit <= kDashSteps - 2) direction = {};
    }
}

void ChargeBarWeapon::inspectCharge(engine::Inspector& in) {
    in.field("direction", direction);
    in.field("Powerhit", Powerhit);
    in.field("timeFirsAtt", timeFirsAtt);
    in.field("PowerhitReady", PowerhitReady);
    in.field("directionChosen", directionChosen);
    in.field("JoystickOnZero", JoystickOnZero);
    in.field("RecupHit", RecupHit);
    in.field("rbSword", rb);
    in.field("speed2", speed2);
    in.field("Propulsion", Propulsion);
    in.field("PropulsionPower", PropulsionPower);
    in.field("Base", Base);
    in.field("zeroAtteintGaz", zeroAtteintGaz);
    in.field("playerPress", playerPress);
    in.field("Gaz", Gaz);
    in.field("SwordCharge", SwordCharge);
    in.field("Jambe1", Jambe1);
    in.field("Jambe2", Jambe2);
    in.field("Jambecode1", Jambecode1);
    in.field("Jambecode2", Jambecode2);
}

}  // namespace game
