/*
 * Runs a charge-bar weapon as a component of its own, reading a joystick directly and borrowing
 * the bar's constants and helpers from ChargeBarWeapon. A step goes from aim to gesture, to dash
 * and ordinary movement, and last to the flick, whose dash therefore starts on the next step.
 * Collisions feed back through choctime, which holds up the ordinary movement after a clash. The
 * active flag stops the steps and the refill, but not the collision handling.
 */
#include "game/weapons/epe_double_player.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "game/fighter/joystick_left.h"
#include "game/fighter/joystick_right.h"
#include "game/weapons/charge_bar_weapon.h"
#include "game/weapons/weapon_base.h"

namespace game {

void EpeDoublePlayer::start() {
    if (SwordCharge) Base = SwordCharge->startColor;
    if (!rb) rb = getComponent<engine::Rigidbody2D>();
    if (!leftJoystick) leftJoystick = scene().findObjectOfType<LeftJoystick>(true);
    if (!rightJoystick) rightJoystick = scene().findObjectOfType<RightJoystick>(true);
    invokeRepeating(
        [this] {
            // The timer keeps running while inactive; the charge just stands still.
            if (!active) return;
            Propulsion = ChargeBarWeapon::refilled(Propulsion, kTickStep);
            ChargeBarWeapon::drawBar(SwordCharge.get(), Propulsion);
        },
        ChargeBarWeapon::kFirstTick, ChargeBarWeapon::kTickEvery);
}

engine::Vec2 EpeDoublePlayer::stick() const {
    // Both sides are cast to the shared base because the two joystick types differ; a missing
    // joystick reads as a centred stick.
    const Joystick* j = PlayerOneOrTwo ? static_cast<const Joystick*>(rightJoystick.get())
                                       : static_cast<const Joystick*>(leftJoystick.get());
    return j ? j->inputVector.xy() : engine::Vec2{};
}

void EpeDoublePlayer::fixedUpdate() {
    if (!active) return;
    const float dt = engine::Time::deltaTime();

    // With 30 or more dash steps left the aim comes from Powerhit, so the stick cannot bend the
    // dash.
    engine::Vec2 aim = RecupHit > ChargeBarWeapon::kDashAimSteps - 1 ? Powerhit * 0.5f : stick();
    if (aim != engine::Vec2{}) Powerhit = aim * 2;
    direction = WeaponBase::unitOrZero(aim);

    // No touching flag here: the stick back at zero fires.
    if (aim.length() > WeaponBase::kArmLength && timeFirsAtt > WeaponBase::kFirstAttackSteps)
        PowerhitReady = true;
    // Firing takes two stages: the stick has to go past kArmLength first, and its return to zero
    // then gives one flick.
    if (direction == engine::Vec2{} && PowerhitReady) {
        PowerhitReady = false;
        directionChosen = true;
    }
    timeFirsAtt += 1;

    if (Propulsion <= ChargeBarWeapon::kFull && zeroAtteintGaz) {
        zeroAtteintGaz = false;
        if (SwordCharge) SwordCharge->startColor = Base;
    }
    if (RecupHit > 0) {
        RecupHit -= 1;
        if (Propulsion <= 0) {
            Propulsion += ChargeBarWeapon::kDashRise;
            ChargeBarWeapon::drawBar(SwordCharge.get(), Propulsion);
            // Powerhit is twice the aim, so an aim of length 1 dashes at 2 * speed2, while
            // ordinary movement uses the unit direction and speed.
            if (rb) rb->movePosition(rb->position() + Powerhit * (speed2 * dt));
        } else {
            Powerhit = {};
            Propulsion = 0;
            if (Gaz) Gaz->setActive(false);
            zeroAtteintGaz = true;
        }
    }

    if (choctime > 0) {
        choctime -= 1;
    } else if (RecupHit <= ChargeBarWeapon::kDashAimSteps && rb) {
        rb->movePosition(rb->position() + direction * (speed * dt));
    }

    if (directionChosen) {
        // Cleared before the charge is tested, so a flick with too little charge is spent, not
        // saved for later.
        directionChosen = false;
        ChargeBarWeapon::drawBar(SwordCharge.get(), Propulsion);
        if (Propulsion <= kDashThreshold && timeFirsAtt > WeaponBase::kFirstAttackSteps) {
            RecupHit = ChargeBarWeapon::kDashSteps;
            if (Gaz) Gaz->setActive(true);
            if (SwordCharge) SwordCharge->startColor = engine::Color::black();
        }
    }
}

bool EpeDoublePlayer::sparks(engine::Vec2 p) {
    engine::GameObject* fx = collision.get();
    if (!fx) return false;
    // One spark object serves all contacts; while it still shows it is not moved.
    if (fx->activeSelf()) return false;
    fx->transform().setPosition(engine::Vec3{p, fx->transform().position().z});
    fx->setActive(true);
    return true;
}

void EpeDoublePlayer::onCollisionEnter2D(const engine::Collision2D& hit) {
    engine::GameObject* other = hit.gameObject;
    if (!other) return;
    engine::Rigidbody2D* body = hit.rigidbody;
    if (body) rbautre = body;
    const float v = hit.relativeVelocity.length();
    const engine::Vec2 q = transform().position().xy();
    auto push = [&](engine::Vec2 f) {
        if (body) body->addForce(f);
    };
    // Body hits: a strong one shows sparks, or pushes half as hard while they still show.
    auto bodyHit = [&](float k) {
        for (const engine::ContactPoint2D& c : hit.contacts()) {
            float kk = k;
            // Both callers pass at least 5.5, so this holds for each contact. If no sparks show
            // yet, the first contact sets them off and gets the full push; a second one in the
            // same hit finds them showing and gets half, 3.25 instead of 6.5.
            if (kk > 5) {
                const bool showing = collision && collision->activeSelf();
                if (showing) kk /= 2;
                else sparks(c.point);
            }
            push((c.point - q) * (kk * chocpower));
        }
    };

    if (other->compareTag("arme")) {
        // Before the cap, an impact speed of 15 gives 10 steps; 3.75 gives 2.5, which rounds to
        // the even 2.
        choctime = std::min(static_cast<int>(engine::math::roundHalfEven(v / 1.5f)), kMaxClashSteps);
        for (const engine::ContactPoint2D& c : hit.contacts()) {
            if (v > 15) sparks(c.point);
            // Only the direction to the contact counts here; in the other branches the push also
            // grows with its distance from the weapon's position.
            push(WeaponBase::unitOrZero(c.point - q) * (v + chocpower));
        }
    } else if (other->compareTag("pointfaible")) {
        const float k = v / 7;
        for (const engine::ContactPoint2D& c : hit.contacts()) {
            // k passes 5 only above an impact speed of 35.
            if (k > 5) sparks(c.point);
            push((c.point - q) * (k * chocpower));
        }
    } else if (other->compareTag("membre")) {
        bodyHit(v / 15 + 5.5f);
    } else if (other->compareTag("tete")) {
        bodyHit(v / 10 + 6.5f);
        choctime = std::min(choctime, kMaxClashSteps);
    }
}

void EpeDoublePlayer::inspect(engine::Inspector& in) {
    in.field("direction", direction);
    in.field("Powerhit", Powerhit);
    in.field("PowerhitReady", PowerhitReady);
    in.field("directionChosen", directionChosen);
    in.field("speed", speed);
    in.field("speed2", speed2);
    in.field("chargePower", chargePower);
    in.field("rb", rb);
    in.field("rbautre", rbautre);
    in.field("chocpower", chocpower);
    in.field("choctime", choctime);
    in.field("Propulsion", Propulsion);
    in.field("PropulsionPower", PropulsionPower);
    in.field("active", active);
    in.field("RecupHit", RecupHit);
    in.field("timeFirsAtt", timeFirsAtt);
    in.field("randomAttackAi", randomAttackAi);
    in.field("SwordCharge", SwordCharge);
    in.field("collision", collision);
    in.field("Gaz", Gaz);
    in.field("Base", Base);
    in.field("zeroAtteintGaz", zeroAtteintGaz);
    in.field("playerPress", playerPress);
    in.field("PlayerOneOrTwo", PlayerOneOrTwo);
    in.field("SoundSource", SoundSource);
    in.field("leftJoystick", leftJoystick);
    in.field("rightJoystick", rightJoystick);
}

}  // namespace game
