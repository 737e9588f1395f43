/*
 * Flies a boomerang out of the hand and back, with the hinge BoomGrab as the only record of
 * whether it is held. A flick switches the hinge off and throws; fixedUpdate then pulls the
 * boomerang home and switches the hinge on again when it is close enough. Collisions in flight
 * start two countdowns that fixedUpdate runs down: TimeRepear for the time on the intangible layer
 * and timeRecoverBoomerang for the next strong pull.
 */
#include "game/weapons/boomerang.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/collision_weapon.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Boomerang::setSecondObject(engine::GameObject& other) { AutreBoomerang = other; }

void Boomerang::weaponStart() {
    BoomStat = getComponent<CollisionWeapon>();
    // Must be read before the first hit changes the layer, since this is the layer that both
    // objects are put back on.
    InitialLayer = gameObject().layer();
    if (engine::HingeJoint2D* grab = BoomGrab.get()) {
        // Caught again at the grip, wherever it is when it comes back.
        grab->setAutoConfigureConnectedAnchor(false);
        grab->setEnabled(true);
    }
    WeaponPool::release(explosion.get());
}

// Without a hinge this is false for good: no gesture is tested, no throw starts and the catch is
// skipped.
bool Boomerang::held() const { return BoomGrab && BoomGrab->enabled(); }

// Zero without a hand, which turns the spring and the pulls into no force at all.
engine::Vec2 Boomerang::toHand() const {
    if (!bras) return {};
    return bras->transform().position().xy() - transform().position().xy();
}

void Boomerang::setLayers(int layer) {
    gameObject().setLayer(layer);
    if (AutreBoomerang) AutreBoomerang->setLayer(layer);
}

void Boomerang::fixedUpdate() {
    timeFirsAtt += 1;
    engine::Rigidbody2D* body = rb.get();
    if (bras) Distance = (bras->transform().position() - transform().position()).length();
    // The spring home, stronger the farther it flies.
    if (body) body->addForce(toHand() * (retrunspeed * std::abs(Distance / 5)));

    readAim(Power);
    if (held()) testGesture();
    if (takeFlick()) {
        play(PowerAbility);
        if (held()) {
            BoomGrab->setEnabled(false);
            if (body) {
                body->addForce(Power * speed, engine::ForceMode2D::Impulse);
                body->addTorque(speed * 5);
            }
            // Drops a pull left over from the last flight, which would otherwise drag the new
            // throw back early.
            timeRecoverBoomerang = 0;
            if (BoomStat) {
                // These stronger hit values last for the flight; the catch below puts the weaker
                // ones back.
                BoomStat->chocpowerWeapon = 13;
                BoomStat->DAMAGE = 0.15f;
            }
        }
    }

    if (BoomGrab && !held()) {
        timeToRetakeBoomerang += 1;
        // The throw's own step counts as the first, so the boomerang cannot be caught in the 20
        // steps in which it is still leaving the hand.
        if (timeToRetakeBoomerang > kNoCatchSteps && Distance < kCatchDistance) {
            BoomGrab->setEnabled(true);
            timeToRetakeBoomerang = 0;
            directionChosen = false;
            if (BoomStat) {
                BoomStat->chocpowerWeapon = 11.5f;
                BoomStat->DAMAGE = 0.145f;
            }
        }
    }

    if (body) {
        const engine::Vec2 v = body->velocity();
        Veloce = v.length();
        // Scales both parts alike, so the direction is kept: a speed of 60 is multiplied by 50/60.
        if (Veloce > kMaxSpeed) body->setVelocity(v * (kMaxSpeed / Veloce));
    }

    if (TimeRepear > 0) {
        TimeRepear -= 1;
        // From 20 the count reaches 2 on the 18th step, which brings the layer back; the last two
        // steps just set it again.
        if (TimeRepear <= 2) setLayers(InitialLayer);
    }

    if (timeRecoverBoomerang > 0) {
        timeRecoverBoomerang -= 1;
        // Set to 80 by a fighter, the count gets here after 78 steps; the reset to 40 then brings
        // a pull every 38. Once the boomerang is held the reset stops, and the count runs out to
        // 0.
        if (timeRecoverBoomerang == 2) {
            engine::Log::write("BOOMERANG RETOURNE");
            if (body) body->addForce(toHand() * (retrunspeed * 3), engine::ForceMode2D::Impulse);
            if (!held()) timeRecoverBoomerang = kPullEvery;
        }
    }
}

void Boomerang::passThrough() {
    setLayers(WeaponLayers::kIntangible);
    TimeRepear = kThroughSteps;
}

void Boomerang::onCollisionEnter2D(const engine::Collision2D& hit) {
    if (held() || !hit.gameObject) return;
    const int layer = hit.gameObject->layer();
    engine::GameObject* fx = explosion.get();
    if (layer == WeaponLayers::kBlueBody || layer == WeaponLayers::kRedBody) {
        passThrough();
        // There is a single effect object, so with several contacts it is placed at each in turn
        // and ends up at the last.
        for (const engine::ContactPoint2D& p : hit.contacts())
            if (fx) WeaponPool::respawn(*fx, p.point, fx->transform().rotation());
        timeRecoverBoomerang = kPullAfterFighter;
    } else if (hit.gameObject->compareTag("arme")) {
        passThrough();
        timeRecoverBoomerang = kPullEvery;
        engine::Rigidbody2D* body = rb.get();
        for (const engine::ContactPoint2D& p : hit.contacts()) {
            if (fx) WeaponPool::respawn(*fx, p.point, fx->transform().rotation());
            // Given once per contact: 10 units out with retrunspeed 1, each adds about 2.9 towards
            // the hand. Distance is the one measured in the last fixedUpdate, while toHand is
            // worked out afresh.
            if (body) body->addForce(toHand() * (retrunspeed / 7 * std::abs(Distance / 5)), engine::ForceMode2D::Impulse);
        }
    }
}

void Boomerang::inspect(engine::Inspector& in) {
    inspectCommon(in);
    in.field("bras", bras);
    in.field("SecondAngle", SecondAngle);
    in.field("speed", speed);
    in.field("retrunspeed", retrunspeed);
    in.field("Distance", Distance);
    in.field("BoomGrab", BoomGrab);
    in.field("BoomStat", BoomStat);
    in.field("timeToRetakeBoomerang", timeToRetakeBoomerang);
    in.field("Veloce", Veloce);
    in.field("AutreBoomerang", AutreBoomerang);
    in.field("TimeRepear", TimeRepear);
    in.field("InitialLayer", InitialLayer);
    in.field("RepulseBoomerang", RepulseBoomerang);
    in.field("explosion", explosion);
    in.field("timeRecoverBoomerang", timeRecoverBoomerang);
    inspectAim(in, "direction", "power");
}

void Boomerang::addToWeapons() {
    WeaponRegistry::add("Boomerang", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Boomerang>();
        const WeaponKit& kit = b.kit;
        kit.setUp(w, b.object, b.entry);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.speed = t.number("speed", w.speed);
        w.retrunspeed = t.number("retrunspeed", w.retrunspeed);
        if (kit.hand) w.bras = kit.hand->gameObject();
        w.BoomGrab = b.object.getComponent<engine::HingeJoint2D>();
        if (t.has("explosion")) w.explosion = kit.pooled(t.text("explosion"), b.object.name() + " hit", &b.object);
        return &w;
    });
}

}  // namespace game
