/*
 * Steers the shield each fixed step and, on a flick, fires whichever ability was drawn: a pooled
 * wave pushed away, or the wall, which plays out over the steps that follow. One counter,
 * Cooldown, paces it all: the flick sets it to 200, the wall's stages are read off its value, and
 * on reaching 0 it brings the next draw. Power has to keep its value until then, since the wall's
 * course reads it on each of those steps.
 */
#include "game/weapons/bouclier.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Bouclier::addToWeapons() {
    WeaponRegistry::add("Bouclier", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& kit = b.kit;
        auto& w = b.object.addComponent<Bouclier>();
        kit.setUp(w, b.object, b.entry);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.ShockWave = t.text("ShockWave", w.ShockWave);
        w.Bras = kit.part("Bras" + kit.suffix());
        w.avantBras = kit.part("Avant Bras" + kit.suffix());
        w.Corps = kit.part("Corps" + kit.suffix());
        w.ImageIsReady = kit.lookChild(b.object, "ImageIsReady", b.entry.child("indicator"), true)
                             .getComponent<engine::SpriteRenderer>();
        // The two tuning keys differ only in the case of one letter: ShockWave names the sound,
        // Shockwave the pooled wave.
        w.Shockwave = kit.pooled(t.text("Shockwave"), b.object.name() + " Shockwave", &b.object);
        return &w;
    });
}

void Bouclier::weaponStart() {
    WeaponPool::release(Shockwave.get());
    drawNext();
}

void Bouclier::drawNext() {
    Power = engine::Random::rangeInclusive(0, 1);
    paint(ImageIsReady.get(), Power == kShockWave ? kWaveReady : readyColor());
}

// On the shield and the arm and torso that hold it.
void Bouclier::setConstraints(int constraints, bool add) {
    // With add the flag joins the constraints a body already has; without it the given value
    // replaces all of them. Missing parts and parts without a body are skipped.
    for (engine::GameObject* o : {&gameObject(), Bras.get(), avantBras.get(), Corps.get()})
        if (auto* body = o ? o->getComponent<engine::Rigidbody2D>() : nullptr)
            body->setConstraints(add ? body->constraints() | constraints : constraints);
}

void Bouclier::fixedUpdate() {
    steer(rb.get(), direction, maniment);
    timeFirsAtt += 1;
    yoyoPower -= 1;
    Cooldown -= 1;
    if (Cooldown == 0) drawNext();
    if (avantBras) distance = (avantBras->transform().position().xy() - transform().position().xy()).length();
    // The aim is read first so that it is followed during the cooldown too; with the tests
    // swapped, && would skip it then and the wall would be driven along an old aim.
    if (readAim(WeaponBase::Power, true) && Cooldown <= 0) {
        paint(ImageIsReady.get(), Power == kShockWave ? kWaveReady : readyColor());
        testGesture();
    }
    if (takeFlick()) {
        if (Power == kShockWave) {
            if (engine::GameObject* wave = Shockwave.get()) {
                // The second fighter's shield is the mirror image of the first's, so is the turn.
                const float turn = PlayerOneOrTwo ? -kWaveTurn : kWaveTurn;
                WeaponPool::activateAt(*wave, transform().position().xy(), transform().rotation() + turn);
                WeaponPool::impulseRelative(*wave, kWaveImpulse);
            }
            play(ShockWave);
        } else {
            play(PowerAbility);
            yoyoPower = kWallSteps;
            transform().setLocalScale(transform().localScale() * kGrowth);
            if (rb) rb->setDrag(kWallDamping);
        }
        paint(ImageIsReady.get(), kGrey);
        Cooldown = kCooldown;
    }
    // The wall's course; the drawn ability holds until the cooldown is over.
    if (Power != kWall || Cooldown <= 0) return;
    // An exact match, so the size is divided by 1.7 once; a range test would shrink the shield
    // again on each step.
    if (Cooldown == kShrinkAt) {
        if (rb) rb->setDrag(0);
        transform().setLocalScale(transform().localScale() * (1 / kGrowth));
    }
    // From Cooldown 170 down all locks are wiped each step, but down to 151 the next block freezes
    // rotation again, so the parts turn freely only from 150 on.
    if (yoyoPower <= 0) setConstraints(engine::RigidbodyConstraints2D::None, false);
    if (Cooldown > kDrivenAbove) {
        setConstraints(engine::RigidbodyConstraints2D::FreezeRotation, true);
        // WeaponBase::Power is the aim, not the drawn ability; an aim of length 1 gives 40 units a
        // second.
        if (rb) rb->movePosition(rb->position() + WeaponBase::Power * (kDrive * engine::Time::deltaTime()));
    }
}

void Bouclier::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in, "YoyoMoove", "YoyoPower");
    in.field("Bras", Bras);
    in.field("avantBras", avantBras);
    in.field("Corps", Corps);
    in.field("yoyoPower", yoyoPower);
    in.field("Power", Power);
    in.field("Shockwave", Shockwave);
    in.field("ShockWave", ShockWave);
    in.field("distance", distance);
    in.field("YOYO", YOYO);
    in.field("speedYoyoPower", speedYoyoPower);
    in.field("realVelocity", realVelocity);
    in.field("ImageIsReady", ImageIsReady);
}

}  // namespace game
