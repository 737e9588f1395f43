/*
 * Grows an object's scale step by step while it is enabled and puts it back to zero when it is
 * disabled, with a sound on enabling if asked for.
 */
#include "game/weapons/montagne.h"

#include "game/fighter/hit_sounds.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/core/game_manager.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_registry.h"

namespace game {

Montagne& Montagne::addTo(engine::GameObject& object, const DataNode& values) {
    // HasSound and PowerAbility fall back to defaults; the three sizes are read without one.
    auto& rise = object.addComponent<Montagne>();
    rise.Maxtaille = values.number("Maxtaille");
    rise.rationTaille = values.number("rationTaille");
    rise.rationGrossi = values.number("rationGrossi");
    rise.HasSound = values.boolean("HasSound", false);
    rise.PowerAbility = values.text("PowerAbility", rise.PowerAbility);
    return rise;
}

void Montagne::addToWeapons() {
    WeaponRegistry::add("Montagne", [](const WeaponBuild& b) -> WeaponBase* {
        addTo(b.object, WeaponKit::tuningOf(b.entry));
        return nullptr;
    });
}

void Montagne::start() {
    if (!HasSound) return;
    if (!source) source = effectsSource(scene());
    if (engine::GameObject* gm = scene().find("GameManager")) gManag = gm->getComponent<Skirmish::GameManager>();
}

void Montagne::onEnable() {
    if (HasSound) playClip(source.get(), PowerAbility);
}

// Only x is divided, so taille 1 with rationTaille 2 gives a scale of (0.5, 1, 1). rationTaille
// must not be zero.
void Montagne::applyScale() { transform().setLocalScale({taille / rationTaille, taille, taille}); }

void Montagne::fixedUpdate() {
    applyScale();
    // Growth slows as the size nears its limit: with 0.1 and 10 the sizes run 0, 0.1, 0.19, 0.271,
    // towards 1.
    taille = taille + Maxtaille - taille / rationGrossi;
}

void Montagne::onDisable() {
    taille = 0;
    // Applied at once, so the next use does not begin with a flash of the old size.
    applyScale();
}

void Montagne::inspect(engine::Inspector& in) {
    in.field("taille", taille);
    in.field("Maxtaille", Maxtaille);
    in.field("rationTaille", rationTaille);
    in.field("rationGrossi", rationGrossi);
    in.field("HasSound", HasSound);
    in.field("source", source);
    in.field("PowerAbility", PowerAbility);
    in.field("gManag", gManag);
}

}  // namespace game
