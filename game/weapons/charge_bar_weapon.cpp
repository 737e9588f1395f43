#include "game/weapons/charge_bar_weapon.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/jambe.h"
#include "game/prefabs/weapon_setup.h"

namespace game {

namespace {

// A child look that the behaviour switches on: the dash jet behind the grip.
engine::GameObject& buildJet(const WeaponSetup& s, engine::GameObject& weapon, const DataNode& entry) {
    engine::GameObject& jet = s.scene.createObject("Gaz", &weapon);
    jet.transform().setLocalPosition(engine::Vec3{s.mirror(entry.vec2("at", {0, 0})), 0});
    jet.transform().setLocalRotation(s.mirror(entry.number("rotation", 0)));
    engine::Sprite flame;
    auto tongue = [&](float w, float h, engine::Color c) {
        engine::SpritePart p;
        p.shape = engine::SpriteShape::Polygon;
        p.points = {{-w / 2, 0}, {w / 2, 0}, {0, -h}};
        p.color = c;
        p.outlineWidth = s.outlineWidth * 0.7f;
        p.outlineColor = s.outline;
        return p;
    };
    flame.add(tongue(0.42f, 0.9f, engine::Color::rgb(255, 120, 30)));
    engine::SpritePart core = tongue(0.22f, 0.5f, engine::Color::rgb(255, 226, 90));
    core.detail = true;
    core.outlineWidth = 0;
    flame.add(core);
    auto& sr = jet.addComponent<engine::SpriteRenderer>(std::move(flame));
    sr.sortingOrder = 9;
    jet.setActive(false);
    return jet;
}

// The charge bar: a line from the bar's origin down its own -y, 3.4 long when full, scaled to fit.
engine::LineRenderer& buildBar(const WeaponSetup& s, engine::GameObject& weapon, const DataNode& entry) {
    engine::GameObject& bar = s.scene.createObject("SwordCharge", &weapon);
    bar.transform().setLocalPosition(engine::Vec3{s.mirror(entry.vec2("at", {0, 0})), 0});
    bar.transform().setLocalRotation(s.mirror(entry.number("rotation", 0)));
    const float scale = entry.number("length", 3.4f) / 3.4f;
    bar.transform().setLocalScale({1, scale, 1});
    auto& line = bar.addComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.setPositionCount(2);
    line.setPosition(0, {0, 0, 0});
    line.setPosition(1, {0, 0, 0});
    const float width = entry.number("width", 0.1f);
    line.startWidth = line.endWidth = width;
    const engine::Color c = engine::Color::lerp(s.accent, engine::Color::white(), 0.15f);
    line.startColor = line.endColor = c;
    line.outlineWidth = 0.03f;
    line.outlineColor = s.outline;
    line.sortingOrder = 12;
    return line;
}

}  // namespace

void ChargeBarWeapon::setUp(ChargeBarWeapon& w, const WeaponSetup& s, engine::GameObject& weapon, const DataNode& entry) {
    const DataNode tuning = entry.child("tuning");
    w.setUpFrom(s, tuning);
    w.speed2 = tuning.number("speed2");
    w.Jambe1 = s.part("Cuisse");
    w.Jambe2 = s.part("Cuisse 2");
    if (entry.has("jet")) w.Gaz = buildJet(s, weapon, entry.child("jet"));
    if (entry.has("bar")) w.SwordCharge = buildBar(s, weapon, entry.child("bar"));
}



void ChargeBarWeapon::drawBar(engine::LineRenderer* line, float propulsion) {
    if (!line) return;
    if (line->positionCount() < 2) line->setPositionCount(2);
    line->setPosition(1, {0, propulsion, 0});
}

void ChargeBarWeapon::weaponStart() {
    if (SwordCharge) Base = SwordCharge->startColor;
    if (Jambe1) Jambecode1 = Jambe1->getComponent<Jambe>();
    if (Jambe2) Jambecode2 = Jambe2->getComponent<Jambe>();
    chargeStart();
    invokeRepeating([this] { refillTick(); }, kFirstTick, kTickEvery);
}

void ChargeBarWeapon::refillTick() {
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
    if (raw != engine::Vec2{}) Powerhit = raw * 2;
    direction = unitOrZero(raw);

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
    if (RecupHit <= 0) restMove();

    if (takeFlick()) {
        drawBar(SwordCharge.get(), Propulsion);
        // A flick with a bar that is not full is spent without effect.
        if (Propulsion <= kFull && timeFirsAtt > kFirstAttackSteps) {
            play(PowerAbility);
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
