/*
 * Drives a rapid series of thrusts by moving the hinge anchor along the shaft. A flick sets
 * Cooldown to 200 and freezes the rotation; while Cooldown is above 130, fixedUpdate slides the
 * anchor forward and back, with AvantArriere holding the direction between steps. At 130 the
 * anchor goes back to its rest position and the body is freed.
 */
#include "game/weapons/lance.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Lance::addToWeapons() {
    WeaponRegistry::add("Lance", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<Lance>();
        const DataNode tuning = entry.child("tuning");
        s.setUp(w, weapon, entry);
        w.speed = tuning.number("speed");
        w.NewAnchorSpeed = tuning.number("NewAnchorSpeed");
        w.JointManche = weapon.getComponent<engine::HingeJoint2D>();
        w.ImageIsReady = s.lookChild(weapon, "ImageIsReady", entry.child("indicator"), true).getComponent<engine::SpriteRenderer>();
        return &w;
    });
}

// With automatic configuration left on, moving the anchor would also move the connected one to
// match, and the shaft would not slide.
void Lance::weaponStart() {
    // The grip slides along the shaft: the hand's side of the joint stays where it was made.
    if (JointManche) JointManche->setAutoConfigureConnectedAnchor(false);
}

void Lance::fixedUpdate() {
    steer(rb.get(), direction, speed);
    yoyoPower -= 1;
    readyStep(ImageIsReady.get(), true);
    if (takeFlick()) {
        yoyoPower = kYoyoPower;
        Cooldown = kCooldown;
        paint(ImageIsReady.get(), engine::Color::white());
        if (rb) rb->setConstraints(rb->constraints() | engine::RigidbodyConstraints2D::FreezeRotation);
    }
    if (Cooldown > kThrustUntil && JointManche) {
        engine::Vec2 anchor{0, JointManche->anchor().y};
        if (AvantArriere) {
            // The way back is slower: a NewAnchorSpeed of 0.15 goes out by 0.15 a step and returns
            // by 0.1.
            anchor.y += NewAnchorSpeed / -1.5f;
            avant = false;
        } else {
            anchor.y += NewAnchorSpeed;
            // Added to the ordinary steering above, at five times its strength, so the lance
            // drives along the aim in forward phases only.
            steer(rb.get(), Power, 5 * speed);
            if (!avant) {
                play(PowerAbility);
                avant = true;
            }
        }
        // The bounds turn the motion round but do not clamp it. With a NewAnchorSpeed of 0.3 the
        // anchor goes from -0.1 to 0.2, 0.5 and 0.8, turns, then falls by 0.2 a step to -0.2 and
        // turns again.
        if (anchor.y > kFront) AvantArriere = true;
        else if (anchor.y < kBack) AvantArriere = false;
        JointManche->setAnchor(anchor);
    } else if (Cooldown == kThrustUntil) {
        // A backward phase left over from here ends in the first step of the next flick, as one
        // step back from kBack already passes the limit.
        if (JointManche) JointManche->setAnchor({0, kBack});
        if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::None);
    }
}

void Lance::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("JointManche", JointManche);
    in.field("yoyoPower", yoyoPower);
    in.field("NewAnchorSpeed", NewAnchorSpeed);
    in.field("AvantArriere", AvantArriere);
    in.field("avant", avant);
    in.field("YOYO", YOYO);
    in.field("speedYoyoPower", speedYoyoPower);
    in.field("realVelocity", realVelocity);
    in.field("speed", speed);
    in.field("ImageIsReady", ImageIsReady);
}

}  // namespace game
