/*
 * Freezes the rotation of a whole struck fighter and thaws it through a timer. onTriggerEnter2D
 * finds the fighter through the struck object's parent and keeps it in ParentStick for
 * ElectricChange, which is due 1.5 s later. Eletric is set between the two and blocks further
 * strikes, so no other strike replaces ParentStick before the release.
 */
#include "game/weapons/disemblr.h"

#include "game/fighter/hit_sounds.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "game/weapons/teleportable.h"
#include "game/weapons/weapon_layers.h"

namespace game {

namespace {

using engine::RigidbodyConstraints2D::FreezePosition;
using engine::RigidbodyConstraints2D::FreezeRotation;

// Bodies that carry a teleportable are left out, both when freezing and when letting go; a null
// root visits nothing.
template <class Visit>
void eachBody(engine::GameObject* root, Visit&& visit) {
    if (!root) return;
    for (engine::Rigidbody2D* body : root->getComponentsInChildren<engine::Rigidbody2D>(true))
        if (!body->getComponent<teleportable>()) visit(*body);
}

}  // namespace

void disemblr::start() {
    if (!source) source = effectsSource(scene());
}

void disemblr::onTriggerEnter2D(engine::Collider2D& other) {
    if (Eletric) return;
    engine::Log::write("Electric force");
    const int own = gameObject().layer();
    const int theirs = other.gameObject().layer();
    const bool blueHitsRed = own == WeaponLayers::kBlueWeapon && theirs == WeaponLayers::kRedBody;
    const bool redHitsBlue = own == WeaponLayers::kRedWeapon && theirs == WeaponLayers::kBlueBody;
    // Only a weapon layer meeting the other side's body layer counts; a weapon against a weapon or
    // its own side ends here.
    if (!blueHitsRed && !redHitsBlue) return;
    ParentStick = other.gameObject().parent();
    if (EffetLier) EffetLier->setActive(true);
    eachBody(ParentStick.get(), [](engine::Rigidbody2D& b) { b.setConstraints(b.constraints() | FreezeRotation); });
    Eletric = true;
    invoke([this] { ElectricChange(); }, kRigidSeconds);
    playClip(source.get(), PowerAbility);
}

void disemblr::ElectricChange() {
    eachBody(ParentStick.get(), [](engine::Rigidbody2D& b) {
        // Only the rotation bit is cleared, so position locks from before the strike stay.
        if (b.constraints() != FreezePosition) b.setConstraints(b.constraints() & ~FreezeRotation);
    });
    Eletric = false;
}

void disemblr::inspect(engine::Inspector& in) {
    in.field("ParentStick", ParentStick);
    in.field("EffetLier", EffetLier);
    in.field("source", source);
    in.field("PowerAbility", PowerAbility);
    in.field("Eletric", Eletric);
}

}  // namespace game
