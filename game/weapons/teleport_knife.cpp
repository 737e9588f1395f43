/*
 * Runs the thrown blade's short life as a step count: collisions off, the thrower carried to the
 * blade, then exit speed and switch-off. The count restarts on enable and disable, so a reused
 * blade begins again from step one.
 */
#include "game/weapons/teleport_knife.h"

#include "engine/core/game_object.h"

namespace game {

void teleportKnife::onEnable() { time = 0; }

void teleportKnife::onDisable() {
    time = 0;
    carry_.collidersOn();
}

void teleportKnife::fixedUpdate() {
    time += 1;
    if (time == 1) carry_.collidersOff(PointToChange.get(), &gameObject());
    if (time == kCarryStep) {
        if (engine::GameObject* torso = Corps.get()) {
            const engine::Vec3 own = transform().position();
            // Taken before the carry, while the torso is still at its old place.
            DistanceToTeleport = own - torso->transform().position();
            FighterCarry::carry(PointToChange.get(), torso,
                                FighterCarry::landing(own.xy(), torso->transform().position().xy(), kPast));
        }
    }
    // First true on step 15, so collisions stay off for 14 steps, from step 1.
    if (time > kLastStep) {
        carry_.collidersOn();
        FighterCarry::setVelocity(PointToChange.get(), engine::Vec2{xVeloce, yVeloce} / 1.1f);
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
