#include "game/weapons/teleport_knife.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void teleportKnife::onEnable() { time = 0; }

void teleportKnife::onDisable() { time = 0; }

void teleportKnife::setColliders(bool enabled) {
    if (!PointToChange) return;
    for (engine::Collider2D* c : PointToChange->getComponentsInChildren<engine::Collider2D>(true))
        if (c->gameObject().name() != kSliceName) c->setEnabled(enabled);
}

void teleportKnife::fixedUpdate() {
    time += 1;
    if (time == 1) setColliders(false);
    if (time == kCarryStep && PointToChange && Corps) {
        const engine::Vec3 own = transform().position();
        DistanceToTeleport = own - Corps->transform().position();
        const engine::Vec2 target = (own + DistanceToTeleport * 0.5f).xy();
        for (engine::Rigidbody2D* body : PointToChange->getComponentsInChildren<engine::Rigidbody2D>(true))
            body->movePosition(target);
    }
    if (time > kLastStep) {
        setColliders(true);
        if (PointToChange)
            for (engine::Rigidbody2D* body : PointToChange->getComponentsInChildren<engine::Rigidbody2D>(true))
                body->setVelocity(engine::Vec2{xVeloce, yVeloce} / 1.1f);
        gameObject().setActive(false);
    }
}

void teleportKnife::inspect(engine::Inspector& in) {
    in.field("Corps", Corps);
    in.field("PointToChange", PointToChange);
    in.field("DistanceToTeleport", DistanceToTeleport);
    in.field("xVeloce", xVeloce);
    in.field("yVeloce", yVeloce);
    in.field("time", time);
}

}  // namespace game
