#include "game/weapons/montagne.h"

#include "game/fighter/hit_sounds.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/core/game_manager.h"

namespace game {

void Montagne::start() {
    if (!HasSound) return;
    if (!source) source = effectsSource(scene());
    if (engine::GameObject* gm = scene().find("GameManager")) gManag = gm->getComponent<Skirmish::GameManager>();
}

void Montagne::onEnable() {
    if (HasSound) playClip(source.get(), PowerAbility);
}

void Montagne::applyScale() { transform().setLocalScale({taille / rationTaille, taille, taille}); }

void Montagne::fixedUpdate() {
    applyScale();
    taille = taille + Maxtaille - taille / rationGrossi;
}

void Montagne::onDisable() {
    taille = 0;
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
