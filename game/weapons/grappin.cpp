/*
 * Throws a hook on a rope, using two objects: the held hook and a detached flying hook that
 * carries this component and stays hidden and frozen between throws. fixedUpdate() turns a chosen
 * direction into launch(); a collision with something that grips then starts GrabCount, and while
 * that is positive the hand is pulled towards the hook. isGrab means the hook is back and may be
 * thrown, and timeGrab limits how long it stays out. reset() brings it back, whether called for
 * nearness, for time or for touching an untagged object.
 */
#include "game/weapons/grappin.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

using engine::RigidbodyConstraints2D::FreezeAll;

void grappin::addToWeapons() {
    // Attached on the held hook's entry: the flying hook is built beside it and carries the behaviour.
    WeaponRegistry::add("grappin", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& held = b.object;
        const DataNode& entry = b.entry;
        engine::GameObject& hook = s.lookChild(held, "GrabShoot", entry.child("GrabShoot"), false);
        auto& w = hook.addComponent<grappin>();
        const DataNode tuning = entry.child("tuning");
        s.setUp(w, hook, entry);
        w.speed = tuning.number("speed");
        w.shoot = tuning.number("shoot");
        if (s.hand) w.bras = s.hand->gameObject();
        w.GrabStatic = held;
        w.GrabShoot = hook;
        auto& rope = hook.addComponent<engine::LineRenderer>();
        rope.setPositionCount(2);
        rope.startWidth = rope.endWidth = tuning.number("ropeWidth", 0.07f);
        rope.startColor = rope.endColor = engine::Color::rgb(120, 90, 60);
        rope.outlineWidth = 0.02f;
        rope.outlineColor = s.outline;
        rope.sortingOrder = 8;
        w.filDuGrappin = rope;
        // The hook runs with its weapon: it is switched on together with the held hook.
        hook.setActive(true);
        return &w;
    });
}

int grappin::latchSteps(float distance) { return static_cast<int>(std::nearbyint(distance)) * kLatchPerUnit; }

void grappin::show(engine::GameObject* o, bool on) {
    if (!o) return;
    // Colliders and sprite are switched instead of the whole object, because the flying hook must
    // go on running fixedUpdate() while it is hidden.
    for (engine::Collider2D* c : o->getComponents<engine::Collider2D>()) c->setEnabled(on);
    if (auto* sr = o->getComponent<engine::SpriteRenderer>()) sr->setEnabled(on);
}

void grappin::weaponStart() {
    // The flying hook moves on its own, not with the held one.
    gameObject().setParent(nullptr);
    show(GrabShoot.get(), false);
    if (filDuGrappin) filDuGrappin->setEnabled(false);
    if (rb) rb->setConstraints(FreezeAll);
    isGrab = true;
}

void grappin::ropeAtHook() {
    if (!filDuGrappin) return;
    const engine::Vec3 at{transform().position().xy(), 0};
    filDuGrappin->setPosition(0, at);
    filDuGrappin->setPosition(1, at);
}

// Leaves timeGrab and directionChosen as they are. The next launch() restarts the timer, but a
// caller that wants no immediate new throw has to clear directionChosen itself.
void grappin::reset() {
    show(GrabStatic.get(), true);
    if (rb) rb->setConstraints(FreezeAll);
    show(GrabShoot.get(), false);
    if (filDuGrappin) filDuGrappin->setEnabled(false);
    GrabCount = 0;
    isGrab = true;
    ropeAtHook();
}

void grappin::launch() {
    timeGrab = kFlightSteps;
    play(PowerAbility);
    directionChosen = false;
    if (rb) {
        // Undoes the heavy damping that the last latch put on the body, which would otherwise
        // stifle this throw.
        rb->setDrag(0);
        rb->setAngularDrag(1);
    }
    ropeAtHook();
    show(GrabStatic.get(), false);
    show(GrabShoot.get(), true);
    if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::None);
    // The flying hook has no parent and lies where its last throw ended, so it takes the held
    // hook's pose first.
    if (GrabStatic) WeaponPool::place(gameObject(), GrabStatic->transform().position().xy(), GrabStatic->transform().rotation());
    // A body comes out of its freeze at the next world step; the push waits for it.
    launchImpulse_ = Power * (shoot * kLaunch);
    if (filDuGrappin) filDuGrappin->setEnabled(true);
}

void grappin::fixedUpdate() {
    // Spent once and then cleared, so one launch gives one push.
    if (launchImpulse_ != engine::Vec2{} && rb) {
        rb->addForce(launchImpulse_, engine::ForceMode2D::Impulse);
        launchImpulse_ = {};
    }
    Cooldown -= 1;
    timeFirsAtt += 1;
    const engine::Vec2 hook = transform().position().xy();
    const engine::Vec2 hand = bras ? bras->transform().position().xy() : hook;
    if (filDuGrappin) {
        filDuGrappin->setPosition(0, engine::Vec3{hook, 0});
        filDuGrappin->setPosition(1, engine::Vec3{hand, kRopeDepth});
    }
    // Kept in a field because the collision handler sizes the latch from the latest value.
    Distance = (hand - hook).length();
    const bool gesture = readAim(Power);
    steer(rb.get(), direction, speed);
    if (gesture && Cooldown <= 0) testGesture();

    // While the hook is out isGrab is false, so a newly chosen direction starts no second throw.
    if (directionChosen) {
        if (isGrab) launch();
        isGrab = false;
    }

    GrabCount -= 1;
    const float dt = engine::Time::deltaTime();
    // With nothing latched the stick moves the held hook; during a latch that steering stops and
    // the hand is reeled in instead.
    if (GrabCount <= 0) {
        if (GrabStatic) steer(GrabStatic->getComponent<engine::Rigidbody2D>(), direction, maniment);
    } else if (!isGrab) {
        const engine::Vec2 u = unitOrZero(hand - hook);
        if (auto* handBody = bras ? bras->getComponent<engine::Rigidbody2D>() : nullptr)
            handBody->movePosition(handBody->position() + u * (speed * std::log(Distance) * dt));
        // On a long rope the hook also gives way towards the hand, at a quarter of speed.
        if (Distance > kHookFollows && rb) rb->movePosition(rb->position() + u * (-speed * 0.25f * dt));
    }
    // The GrabCount test keeps a hook that has just been thrown, and is still near the hand, from
    // being called back at once.
    if (GrabCount > 0 && Distance < kLetGo) reset();

    if (timeGrab > 0) {
        // launch() sets 60 and the same step already lowers it to 59, so an unlatched hook comes
        // back 58 steps after its launch step. The count then runs on to 0 and rests there.
        if (timeGrab == 2) {
            if (directionChosen) {
                // reset() makes the hook ready again, so a direction left over from the flight
                // would launch it on the next step.
                directionChosen = false;
                if (rb) rb->setVelocity({});
            }
            reset();
            if (filDuGrappin) filDuGrappin->setPosition(1, engine::Vec3{transform().position().xy(), 0});
        }
        timeGrab -= 1;
    }
}

void grappin::onCollisionEnter2D(const engine::Collision2D& hit) {
    const engine::GameObject* o = hit.gameObject;
    if (!o) return;
    const int layer = o->layer();
    const bool grips = o->compareTag("mur") || o->compareTag("rebond") || o->compareTag("sol") || o->compareTag("arme") ||
                       o->compareTag("blue") || o->compareTag("red") || layer == WeaponLayers::kRedBody ||
                       layer == WeaponLayers::kBlueBody || layer == WeaponLayers::kSceneryB;
    if (grips) {
        timeGrab = kLatchSteps;
        // A latch already running keeps its length; further contacts merely renew timeGrab. Once
        // GrabCount has run below zero a new contact can latch again.
        if (GrabCount < 0) {
            GrabCount = latchSteps(Distance);
            if (rb) {
                // Strong damping holds the hook near the spot it struck while the hand is pulled
                // in.
                rb->setDrag(100);
                rb->setAngularDrag(50);
            }
        }
        ropeAtHook();
    }
    // An untagged object on a gripping layer passes through both branches; this one comes last, so
    // its reset() cancels the latch just made.
    if (o->compareTag("Untagged")) {
        directionChosen = false;
        if (rb) rb->setVelocity({});
        reset();
        if (filDuGrappin) filDuGrappin->setPosition(1, engine::Vec3{transform().position().xy(), 0});
    }
}

void grappin::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("bras", bras);
    in.field("SecondAngle", SecondAngle);
    in.field("filDuGrappin", filDuGrappin);
    in.field("speed", speed);
    in.field("shoot", shoot);
    in.field("Distance", Distance);
    in.field("GrabStatic", GrabStatic);
    in.field("GrabShoot", GrabShoot);
    in.field("GrabCount", GrabCount);
    in.field("isGrab", isGrab);
    in.field("Eloi", Eloi);
    in.field("timeGrab", timeGrab);
}

}  // namespace game
