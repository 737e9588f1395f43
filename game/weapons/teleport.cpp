#include "game/weapons/teleport.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/destroy_in_time.h"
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
        return nullptr;
    });
}

void teleport::onEnable() { time = 0; }

void teleport::onDisable() {
    time = 0;
    collidersOn();
}

void teleport::fixedUpdate() {
    const int was = time;
    time += 1;
    if (was == kCollidersOffAfter) collidersOff();
    if (time == kMoveAt) {
        carry();
    } else if (time > kMoveAt) {
        collidersOn();
        if (engine::GameObject* root = PointToChange.get())
            for (engine::Rigidbody2D* body : root->getComponentsInChildren<engine::Rigidbody2D>())
                if (!body->getComponent<DestroyInTime>()) body->setVelocity(engine::Vec2{xVeloce, yVeloce} / 1.1f);
        gameObject().setActive(false);
    }
}

void teleport::collidersOff() {
    engine::GameObject* root = PointToChange.get();
    if (!root) return;
    for (engine::Collider2D* c : root->getComponentsInChildren<engine::Collider2D>()) {
        if (!c->enabled() || c->getComponent<DestroyInTime>()) continue;
        c->setEnabled(false);
        switchedOff_.push_back(*c);
    }
}

void teleport::collidersOn() {
    for (const auto& ref : switchedOff_)
        if (engine::Collider2D* c = ref.get()) c->setEnabled(true);
    switchedOff_.clear();
}

// The whole caster moves as one, so that its torso comes to rest a tenth of the way past the shot.
void teleport::carry() {
    engine::GameObject* root = PointToChange.get();
    engine::GameObject* torso = Corps.get();
    if (!root || !torso) return;
    const engine::Vec3 own = transform().position();
    DistanceToTeleport = own - torso->transform().position();
    const engine::Vec2 target = own.xy() + DistanceToTeleport.xy() / 10;
    const engine::Vec2 by = target - torso->transform().position().xy();
    for (engine::Rigidbody2D* body : root->getComponentsInChildren<engine::Rigidbody2D>()) {
        if (body->getComponent<DestroyInTime>()) continue;
        const engine::Vec2 to = body->position() + by;
        body->setPosition(to);
        // Held there for this step, whatever else moves the body (the hand's steering).
        body->movePosition(to);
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
