/*
 * Turns the switching-off of a bomb into its explosion. Nothing here counts time: DestroyInTime on
 * the same object holds the fuse, a knock only changes its time, and onDisable does the rest
 * whenever the object goes inactive. The blast is a separate object, so it can play on after the
 * bomb is gone.
 */
#include "game/weapons/bomb_explosion.h"

#include "game/fighter/hit_sounds.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/audio/audio_source.h"
#include "game/core/game_manager.h"
#include "game/fighter/destroy_in_time.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_base.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void BombExplosion::start() {
    WeaponBase::findSound(scene(), source, gManag, Manager);
    WeaponPool::release(Explosion.get());
}

void BombExplosion::onCollisionEnter2D(const engine::Collision2D& hit) {
    // Only scenery on layer kSceneryA counts, and not what is tagged "sol". The tripling adds up:
    // two knocks make the time nine times what it was, apart from what it counts in between.
    if (!hit.gameObject || hit.gameObject->layer() != WeaponLayers::kSceneryA || hit.gameObject->compareTag("sol")) return;
    if (auto* fuse = getComponent<DestroyInTime>()) fuse->time *= 3;
}

// Whatever switches the bomb off sets this going, not just the fuse, so code that deactivates a
// bomb must expect the bang.
void BombExplosion::onDisable() {
    // Nothing bangs while the round's scene is being taken down.
    if (gameObject().isDestroyPending()) return;
    playClip(source.get(), PowerAbilityEXPLOSE);
    engine::GameObject* blast = Explosion.get();
    if (!blast || blast->isDestroyPending()) return;
    // Released first, so a blast still out from an earlier bang is taken back before it is placed
    // at the new spot.
    WeaponPool::release(blast);
    WeaponPool::respawn(*blast, transform().position().xy(), blast->transform().rotation());
}

void BombExplosion::inspect(engine::Inspector& in) {
    in.field("Explosion", Explosion);
    in.field("source", source);
    in.field("PowerAbilityEXPLOSE", PowerAbilityEXPLOSE);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Camera", Camera);
}

void BombExplosion::addToWeapons() {
    WeaponRegistry::add("BombExplosion", [](const WeaponBuild& b) -> WeaponBase* {
        auto& c = b.object.addComponent<BombExplosion>();
        const DataNode t = WeaponKit::tuningOf(b.entry);
        c.PowerAbilityEXPLOSE = t.text("PowerAbilityEXPLOSE", c.PowerAbilityEXPLOSE);
        c.Explosion = b.kit.pooled(t.text("Explosion"), b.object.name() + " explosion", &b.object);
        // The fuse is a plain component, not a WeaponBase, so there is no weapon to hand back.
        return nullptr;
    });
}

}  // namespace game
