/*
 * Throws a blade in series of three slashes and draws a fading line for each. A flick makes
 * fixedUpdate call slash(), which launches the detached blade, counts the slash and resets the
 * trace; fadeTrace() then runs in every step, stretching and thinning that line. Cooldown is short
 * between the slashes of a series and long after the last. There is a single blade, so a slash
 * made while it is still out leaves a trace but throws nothing.
 */
#include "game/weapons/knife.h"

#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/teleport_knife.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Knife::addToWeapons() {
    WeaponRegistry::add("Knife", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<Knife>();
        const DataNode tuning = entry.child("tuning");
        s.setUp(w, weapon, entry);
        // The trace is drawn in scene space from where the slash began to where the blade is.
        engine::GameObject& trace = s.scene.createObject("TraceKnife", &weapon);
        auto& line = trace.addComponent<engine::LineRenderer>();
        // Both ends exist from the start, because slash() and fadeTrace() write to positions 0 and
        // 1 directly.
        line.setPositionCount(2);
        line.startColor = engine::Color::white().withAlpha(0.85f);
        line.endColor = engine::Color::lerp(s.accent, engine::Color::white(), 0.5f).withAlpha(0.6f);
        line.outlineWidth = 0;
        line.sortingOrder = 13;
        line.setEnabled(false);
        w.TraceKnife = line;
        engine::GameObject& slice = s.lookChild(weapon, teleportKnife::kSliceName, entry.child("SliceKnife"), false);
        auto& carry = slice.addComponent<teleportKnife>();
        carry.Corps = s.part("Corps" + s.suffix());
        carry.PointToChange = s.fighter;
        // Only the sideways speed is mirrored for the wielder's side; the vertical one is used as
        // written in the data.
        carry.xVeloce = s.mirror(tuning.vec2("exitSpeed", {0, 0})).x;
        carry.yVeloce = tuning.vec2("exitSpeed", {0, 0}).y;
        w.SliceKnife = slice;
        return &w;
    });
}

// The knock-back settings are applied here, over whatever the kit's set-up gave them, and each is
// optional.
void Knife::weaponStart() {
    ImageIsReady = getComponent<engine::SpriteRenderer>();
    if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
    if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
    // The blade flies on its own once thrown.
    if (SliceKnife) SliceKnife->setParent(nullptr);
}

void Knife::fixedUpdate() {
    readyStep(ImageIsReady.get(), true);
    if (takeFlick()) slash();
    // Runs after slash(), so a new trace already loses its first bit of width in the step of the
    // flick.
    fadeTrace();
}

void Knife::slash() {
    play(PowerAbility);
    const engine::Vec2 at = transform().position().xy();
    // Only a blade that has come back is thrown again.
    if (engine::GameObject* blade = WeaponPool::spawn({&SliceKnife, 1}, at, transform().rotation()))
        WeaponPool::impulseWorld(*blade, Power * kThrow);
    // Counts even when no blade was thrown, so the series always closes on the third slash.
    numberOfUlt += 1;
    Cooldown = kSlashCooldown;
    if (engine::LineRenderer* line = TraceKnife.get()) {
        line->setEnabled(true);
        line->setPosition(0, engine::Vec3{at, 0});
        // Both ends start at the blade; otherwise the line would open with the end point of the
        // previous slash.
        line->setPosition(1, engine::Vec3{at, 0});
        line->startWidth = line->endWidth = 1;
    }
    timeSlach = kTraceSteps;
    // Overrides the 20 set above: slashes one and two reload in 20 steps, the third in 250, and
    // the count starts again from zero.
    if (numberOfUlt == kSeries) {
        paint(ImageIsReady.get(), engine::Color::white());
        Cooldown = kSeriesCooldown;
        numberOfUlt = 0;
    }
}

void Knife::fadeTrace() {
    engine::LineRenderer* line = TraceKnife.get();
    if (!line) return;
    if (timeSlach > 0) {
        timeSlach -= 1;
        line->setPosition(1, engine::Vec3{transform().position().xy(), 0});
    }
    // Both widths start at 1 and the start thins slightly faster. After 18 steps it is 1 - 18 *
    // 0.051 = 0.082, below 0.1, and the line is hidden, before the next slash of the series can
    // come 20 steps after the last.
    if (line->endWidth > 0) {
        line->endWidth -= 0.05f;
        line->startWidth -= 0.051f;
        if (line->startWidth < 0.1f) line->setEnabled(false);
    }
}

void Knife::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("KnockBack", KnockBack);
    in.field("KnockBackTaille", KnockBackTaille);
    in.field("numberOfUlt", numberOfUlt);
    in.field("TraceKnife", TraceKnife);
    in.field("timeSlach", timeSlach);
    in.field("SliceKnife", SliceKnife);
    in.field("speedYoyoPower", speedYoyoPower);
    in.field("distance", distance);
    in.field("ImageIsReady", ImageIsReady);
}

}  // namespace game
