/*
 * Plays a bounce sound when the object hits scenery. start finds the sound source and game manager
 * through the lookup shared with the weapons, and each collision then checks the layer of the
 * object hit before playing ColisionSound.
 */
#include "game/weapons/rebond_laser.h"

#include "game/fighter/hit_sounds.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/audio/audio_source.h"
#include "game/core/game_manager.h"
#include "game/weapons/weapon_base.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void rebondLaser::start() { WeaponBase::findSound(scene(), source, gManag, Manager); }

void rebondLaser::onCollisionEnter2D(const engine::Collision2D& hit) {
    if (!hit.gameObject) return;
    const int layer = hit.gameObject->layer();
    // Contact with any other layer stays silent.
    if (layer == WeaponLayers::kSceneryA || layer == WeaponLayers::kSceneryB) playClip(source.get(), ColisionSound);
}

void rebondLaser::inspect(engine::Inspector& in) {
    in.field("source", source);
    in.field("ColisionSound", ColisionSound);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Camera", Camera);
}

void rebondLaser::addToWeapons() {
    WeaponRegistry::add("rebondLaser", [](const WeaponBuild& b) -> WeaponBase* {
        b.object.addComponent<rebondLaser>();
        // Null, because the component sits on a projectile and is no weapon itself.
        return nullptr;
    });
}

}  // namespace game
