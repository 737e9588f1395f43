/*
 * Carries whatever enters one portal to its partner, and closes the portal when its time runs out.
 * Objects marked teleportable are moved in one go, while a fighter loses its colliders on entry
 * and gets them back through a countdown in fixedUpdate. TimeRecup blocks entry on either side for
 * a while, and TimeUndoRotation marks a fighter still in passage, which holds off both new entries
 * and closing.
 */
#include "game/weapons/portal.h"

#include "game/fighter/hit_sounds.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/endgame.h"
#include "game/core/game_manager.h"
#include "game/fighter/pied.h"
#include "game/weapons/teleportable.h"
#include "game/weapons/weapon_layers.h"

namespace game {

namespace {

void clearFoot(engine::Rigidbody2D& body) {
    if (auto* foot = body.getComponent<Pied>()) foot->haut = false;
}

}  // namespace

void Portal::findScene() {
    // The sound source is kept once found, whereas the manager is looked up again at each
    // enabling.
    if (!source) source = effectsSource(scene());
    Manager = scene().find("GameManager");
    gManag = Manager ? Manager->getComponent<Skirmish::GameManager>() : nullptr;
}

void Portal::start() { findScene(); }

void Portal::onEnable() {
    findScene();
    TimeRecup = 0;
    time = 0;
}

void Portal::onDisable() { TimeRecup = 0; }

Portal* Portal::partner() const { return AutrePortal ? AutrePortal->getComponent<Portal>() : nullptr; }

bool Portal::roundOver() const { return endgame::roundEnded(scene()); }

void Portal::fixedUpdate() {
    const bool open = AutrePortal && AutrePortal->activeSelf();
    // Acts only when the closed look is in the wrong state, so the look is on exactly while the
    // partner is missing or off.
    if (PortalFermer && PortalFermer->activeSelf() == open) PortalFermer->setActive(!open);
    if (TimeRecup > 0) TimeRecup -= 1;
    time += 1;
    // A portal past its time stays on while a fighter is in passage, because this same method
    // counts down to makeSolid. It closes on the step after TimeUndoRotation reaches 0.
    if (time >= timeToDesactive && TimeUndoRotation == 0) {
        time = 0;
        gameObject().setActive(false);
        return;
    }
    if (TimeUndoRotation > 0) {
        // The fighter turns solid at 2, and the count still needs this step and the next to reach
        // 0, so its returning colliders cannot enter this portal at once. kSolidAgain has to be at
        // least 2 for this to happen.
        if (TimeUndoRotation == 2) makeSolid();
        TimeUndoRotation -= 1;
    }
}

void Portal::makeSolid() {
    engine::GameObject* fighter = ParentStick.get();
    if (!fighter) return;
    for (engine::Collider2D* c : fighter->getComponentsInChildren<engine::Collider2D>(true)) {
        c->setEnabled(true);
        engine::Log::write("Solide");
    }
    // After the round the fighter comes out held still, like everyone else.
    const int constraints = roundOver() ? engine::RigidbodyConstraints2D::FreezeAll : engine::RigidbodyConstraints2D::None;
    for (engine::Rigidbody2D* body : fighter->getComponentsInChildren<engine::Rigidbody2D>(true)) {
        clearFoot(*body);
        // None clears the rotation freeze set on entry along with any other constraint the part
        // had.
        body->setConstraints(constraints);
    }
}

void Portal::onTriggerEnter2D(engine::Collider2D& other) {
    if (TimeRecup != 0 || TimeUndoRotation != 0 || !AutrePortal || !AutrePortal->activeSelf()) return;
    engine::GameObject& o = other.gameObject();
    const engine::Vec2 here = transform().position().xy();
    const engine::Vec2 exit = AutrePortal->transform().position().xy();
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (body && body->getComponent<teleportable>()) {
        DistanceToTeleport = engine::Vec3{exit - here, 0};
        // Rotation is frozen just for the move, then the object's own constraints are put back.
        ContraitePortail = body->constraints();
        body->setConstraints(ContraitePortail | engine::RigidbodyConstraints2D::FreezeRotation);
        // The sum is the exit itself: from (2, 1) to (10, 4) the offset is (8, 3) and the object
        // lands on (10, 4).
        body->movePosition(here + DistanceToTeleport.xy());
        body->setConstraints(ContraitePortail);
        // The partner is blocked so that the arriving object is not sent straight back. This
        // portal stays free to take another.
        if (Portal* p = partner()) p->TimeRecup = kObjectBlock;
        return;
    }
    if (o.layer() != WeaponLayers::kBlueBody && o.layer() != WeaponLayers::kRedBody) return;
    engine::GameObject* fighter = o.parent();
    if (!fighter) return;
    // Both sides are blocked before anything moves, so the other parts of the same fighter do not
    // start a second passage.
    TimeRecup = kFighterBlock;
    if (Portal* p = partner()) p->TimeRecup = kFighterBlock;
    DistanceToTeleport = engine::Vec3{exit - here, 0};
    ParentStick = fighter;
    // The parts are all sent to one point, where live colliders would push them apart.
    for (engine::Collider2D* c : fighter->getComponentsInChildren<engine::Collider2D>(true)) {
        c->setEnabled(false);
        engine::Log::write("transparent");
    }
    for (engine::Rigidbody2D* part : fighter->getComponentsInChildren<engine::Rigidbody2D>(true)) {
        // Teleportable bodies under the fighter keep their place and constraints here; they pass
        // through the branch above when they touch a portal themselves.
        if (part->getComponent<teleportable>()) continue;
        clearFoot(*part);
        part->setConstraints(part->constraints() | engine::RigidbodyConstraints2D::FreezeRotation);
        part->movePosition(here + DistanceToTeleport.xy());
    }
    playClip(source.get(), PowerAbility1);
    TimeUndoRotation = kSolidAgain;
}

void Portal::inspect(engine::Inspector& in) {
    in.field("AutrePortal", AutrePortal);
    in.field("ParentStick", ParentStick);
    in.field("DistanceToTeleport", DistanceToTeleport);
    in.field("TimeRecup", TimeRecup);
    in.field("time", time);
    in.field("timeToDesactive", timeToDesactive);
    in.field("TimeUndoRotation", TimeUndoRotation);
    in.field("ContraitePortail", ContraitePortail);
    in.field("PortalFermer", PortalFermer);
    in.field("source", source);
    in.field("PowerAbility1", PowerAbility1);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Camera", Camera);
}

}  // namespace game
