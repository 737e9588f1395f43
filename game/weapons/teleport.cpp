/*
 * Counts fixed steps from the moment the shot is switched on and, at set counts, drops the
 * caster's collisions, carries the caster to the shot, then launches the caster and ends the shot.
 * The registered builder fills in the exit speed and the caster's references beforehand. Enabling
 * and disabling both reset the count, so the same object can be used again.
 */
#include "game/weapons/teleport.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void teleport::addToWeapons() {
    WeaponRegistry::add("teleport", [](const WeaponBuild& b) -> WeaponBase* {
        auto& shot = b.object.addComponent<teleport>();
        const DataNode t = WeaponKit::tuningOf(b.entry);
        shot.xVeloce = t.number("xVeloce", 0);
        shot.yVeloce = t.number("yVeloce", 0);
        shot.Corps = b.kit.part(b.kit.second ? "Corps d" : "Corps");
        shot.PointToChange = b.kit.fighter;
        // The shot is a plain Component, not a WeaponBase, so there is no weapon to hand back.
        return nullptr;
    });
}

void teleport::onEnable() { time = 0; }

void teleport::onDisable() {
    time = 0;
    carry_.collidersOn();
}

void teleport::fixedUpdate() {
    const int was = time;
    time += 1;
    // The count before this step is 32 on the 33rd step, so collisions are already off when step
    // 34 moves the caster.
    if (was == kCollidersOffAfter) carry_.collidersOff(PointToChange.get(), &gameObject());
    if (time == kMoveAt) {
        // The torso comes to rest a tenth of the way past the shot.
        if (engine::GameObject* torso = Corps.get()) {
            const engine::Vec3 own = transform().position();
            DistanceToTeleport = own - torso->transform().position();
            FighterCarry::carry(PointToChange.get(), torso,
                                FighterCarry::landing(own.xy(), torso->transform().position().xy(), 0.1f));
        }
    } else if (time > kMoveAt) {
        // Reached on step 35; an xVeloce of 11 leaves the caster moving at 10.
        carry_.collidersOn();
        FighterCarry::setVelocity(PointToChange.get(), engine::Vec2{xVeloce, yVeloce} / 1.1f);
        gameObject().setActive(false);
    }
}

void teleport::inspect(engine::Inspector& in) {
    in.field("Corps", Corps);
    in.field("PointToChange", PointToChange);
    in.field("DistanceToTeleport", DistanceToTeleport);
    in.field("xVeloce", xVeloce);
    in.field("yVeloce", yVeloce);
    in.field("time", time);
    in.field("distance", distance);
}

}  // namespace game
