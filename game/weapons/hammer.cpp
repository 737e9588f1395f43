/*
 * Supplies the hammer's own steps for ChargeBarWeapon: the knockback setup, the spin of the dash
 * and the plain steering at rest. The dash takes its sense from Powerhit, which clearPowerhit()
 * empties once zeroAtteintGaz is set.
 */
#include "game/weapons/hammer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Hammer::chargeStart() {
    if (SwordCharge) SwordCharge->setSortingLayerName("Foreground");
    // Force and radius are set from the constants here, replacing whatever values the parts came
    // with.
    if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
    if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
}

void Hammer::clearPowerhit() {
    if (zeroAtteintGaz) Powerhit = {};
}

void Hammer::dashMove() {
    if (!rb) return;
    const float push = speed2 * engine::Time::deltaTime();
    // The force is relative to the head, so it turns with it and keeps the spin going. At exactly
    // zero there is no push.
    if (Powerhit.x < 0) rb->addRelativeForce({0, push});
    else if (Powerhit.x > 0) rb->addRelativeForce({0, -push});
}

void Hammer::restMove() { steer(rb.get(), direction, maniment); }

void Hammer::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectCharge(in);
    in.field("maniment", maniment);
    in.field("KnockBack", KnockBack);
    in.field("KnockBackTaille", KnockBackTaille);
}

void Hammer::addToWeapons() {
    WeaponRegistry::add("Hammer", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Hammer>();
        setUp(w, b);
        return &w;
    });
}

}  // namespace game
