/*
 * Drives a pair of gloves that charge along the aim and then launch two separate punch projectiles
 * while the gloves themselves are hidden. The builders make each glove with its own indicator and
 * jet, and setSecondObject() links the second glove to the first, which runs the logic for both.
 * In fixedUpdate() a flick starts two countdowns: UltTime orders the charge, the launch and the
 * gloves' return, while Cooldown holds back the next gesture. The references are checked before
 * use, so a missing part drops its share of the move and the rest goes on.
 */
#include "game/weapons/gauntlet.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/player_direction.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

namespace {

// A glove's own sprite and colliders (its indicator and jet are children and stay).
void showObject(engine::GameObject* o, bool shown) {
    if (!o) return;
    if (auto* sr = o->getComponent<engine::SpriteRenderer>()) sr->setEnabled(shown);
    // Trigger colliders keep their state, so hiding a glove removes its solid shapes only.
    for (engine::Collider2D* c : o->getComponents<engine::Collider2D>())
        if (!c->isTrigger()) c->setEnabled(shown);
}

void moveBody(engine::GameObject* o, engine::Vec2 velocity) {
    if (!o) return;
    if (auto* body = o->getComponent<engine::Rigidbody2D>())
        body->movePosition(body->position() + velocity * engine::Time::deltaTime());
}

}  // namespace

// The child names must match those the second glove was built with; a missing "Gaz" leaves
// Propulse2 null, and its jet is then skipped.
void Gauntlet::setSecondObject(engine::GameObject& other) {
    AutreGloves = other;
    if (engine::GameObject* image = other.findChild("autreImageGant"))
        autreImageGant = image->getComponent<engine::SpriteRenderer>();
    Propulse2 = other.findChild("Gaz");
}

void Gauntlet::weaponStart() {
    if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
    if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
    if (BoomGrab) BoomGrab->setEnabled(true);
    // Once released, the punches no longer hang from the glove, so they can fly off on their own.
    WeaponPool::release(PunchJet1.get());
    WeaponPool::release(PunchJet2.get());
}

void Gauntlet::showGloves(bool shown) {
    showObject(&gameObject(), shown);
    showObject(AutreGloves.get(), shown);
}

void Gauntlet::punch(engine::GameObject* jet, engine::GameObject& glove, float rotation) {
    if (!jet) return;
    WeaponPool::respawn(*jet, glove.transform().position().xy(), rotation);
    // Power is already a world direction, so the impulse is given in world space; a relative one
    // would be turned a second time by the jet's rotation.
    WeaponPool::impulseWorld(*jet, Power * kPunchSpeed);
}

void Gauntlet::fixedUpdate() {
    timeFirsAtt += 1;
    // The free hand follows last step's aim while the fighter has been on the ground lately.
    if (Directionplayer && Directionplayer->ColTime > 0) moveBody(AutreMain.get(), direction * (speedMain / 1.7f));

    readAim(Power);
    // While Cooldown is above 1 no gesture is tested, so a new flick cannot be prepared during the
    // recharge.
    if (Cooldown <= 1) {
        testGesture();
        if (directionChosen) {
            paint(imageGant.get(), engine::Color::black());
            paint(autreImageGant.get(), engine::Color::black());
        }
    }
    if (takeFlick()) {
        play(PowerAbility);
        UltTime = kUltSteps;
        Cooldown = kCooldown;
    } else if (Cooldown > 0) {
        // White returns as Cooldown goes from 2 to 1, one step before gestures are tested again.
        // The decrement sits in the branch without a flick, so the full 239 survives the step that
        // sets it.
        if (Cooldown == 2) {
            paint(imageGant.get(), engine::Color::white());
            paint(autreImageGant.get(), engine::Color::white());
        }
        Cooldown -= 1;
    }

    if (UltTime > 0) {
        // The charge test uses the value before the decrement: 150 down to 122 gives 29 steps of
        // charge, the first on the step of the flick itself. The launch and return tests below use
        // the value after it.
        const int was = UltTime;
        UltTime -= 1;
        if (was > kChargeAbove) {
            moveBody(AutreGloves.get(), Power * speed);
            // With speed at 30 this glove is driven at 25 times Power and the other one at 30.
            moveBody(&gameObject(), Power * (speed / 1.2f));
            if (Propulse1) Propulse1->setActive(true);
            if (Propulse2) Propulse2->setActive(true);
        }
        // UltTime reaches 119 on the 31st step, counting the flick's. The jets stay lit through
        // the step between the end of the charge and the launch.
        if (UltTime == kLaunchAt) {
            showGloves(false);
            if (Propulse1) Propulse1->setActive(false);
            if (Propulse2) Propulse2->setActive(false);
            if (PunchJet1) PunchJet1->setActive(false);
            // The second punch is switched off even when there is no second glove, in which case
            // it simply stays off.
            if (PunchJet2) PunchJet2->setActive(false);
            // The extra 90 degrees point the punch's negative y axis along the aim: aiming right,
            // (1, 0), gives 90, and aiming up, (0, 1), gives 180.
            const float rotation = std::atan2(Power.y, Power.x) * engine::kRadToDeg + 90;
            punch(PunchJet1.get(), gameObject(), rotation);
            if (AutreGloves) punch(PunchJet2.get(), *AutreGloves, rotation);
        }
        // The gloves come back 39 steps after the launch, long before Cooldown lets the next
        // gesture in.
        if (UltTime == kBackAt) showGloves(true);
    }
}

void Gauntlet::inspect(engine::Inspector& in) {
    inspectCommon(in);
    in.field("bras", bras);
    in.field("SecondAngle", SecondAngle);
    in.field("speed", speed);
    in.field("speedMain", speedMain);
    in.field("Distance", Distance);
    in.field("BoomGrab", BoomGrab);
    in.field("Veloce", Veloce);
    in.field("AutreMain", AutreMain);
    in.field("AutreGloves", AutreGloves);
    in.field("UltTime", UltTime);
    in.field("imageGant", imageGant);
    in.field("autreImageGant", autreImageGant);
    in.field("Directionplayer", Directionplayer);
    in.field("Propulse1", Propulse1);
    in.field("Propulse2", Propulse2);
    in.field("PunchJet1", PunchJet1);
    in.field("PunchJet2", PunchJet2);
    in.field("KnockBack", KnockBack);
    in.field("KnockBackTaille", KnockBackTaille);
    inspectAim(in, "direction", "power");
}

void Gauntlet::addToWeapons() {
    WeaponRegistry::add("Gauntlet", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Gauntlet>();
        const WeaponKit& kit = b.kit;
        kit.setUp(w, b.object, b.entry);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.speed = t.number("speed", w.speed);
        w.speedMain = t.number("speedMain", w.speedMain);
        w.BoomGrab = b.object.getComponent<engine::HingeJoint2D>();
        // Without a hand Directionplayer is not set here, and fixedUpdate() then leaves the free
        // hand alone.
        if (kit.hand) {
            w.bras = kit.hand->gameObject();
            w.Directionplayer = kit.hand->gameObject().getComponent<PlayerDirection>();
        }
        w.AutreMain = kit.part("Avant Bras 2" + kit.suffix());
        w.imageGant = kit.lookChild(b.object, "imageGant", b.entry.child("indicator"), true)
                          .getComponent<engine::SpriteRenderer>();
        w.Propulse1 = kit.jet(b.object, b.entry.child("jet"));
        // Each glove gets its own projectile from the same template, since both are launched in
        // the same step.
        w.PunchJet1 = kit.pooled(t.text("punch"), b.object.name() + " punch", &b.object);
        w.PunchJet2 = kit.pooled(t.text("punch"), b.object.name() + " punch 2", &b.object);
        return &w;
    });
    // The other glove carries its own indicator and jet, linked when the weapon starts.
    WeaponRegistry::add("GauntletGlove", [](const WeaponBuild& b) -> WeaponBase* {
        b.kit.lookChild(b.object, "autreImageGant", b.entry.child("indicator"), true);
        b.kit.jet(b.object, b.entry.child("jet"));
        // The second glove has no weapon logic of its own, so nothing is returned for it.
        return nullptr;
    });
}

}  // namespace game
