#include "game/core/sound_followers.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

template <class Follower>
void findController(Follower& f) {
    if (!f.source) f.source = f.template getComponent<engine::AudioSource>();
    f.Manager = f.scene().find("GameManager");
    f.gManag = f.Manager ? f.Manager->template getComponent<Skirmish::GameManager>() : nullptr;
}

}  // namespace

void Sound::start() { findController(*this); }

void Sound::update() {
    // A controller destroyed on the way home is replaced by the menu's new one.
    if (!gManag) findController(*this);
    if (source && gManag) source->volume = gManag->Volume;
}

void Sound::inspect(engine::Inspector& in) {
    in.field("source", source);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
}

void SoundMusic::start() { findController(*this); }

void SoundMusic::update() {
    if (!gManag) findController(*this);
    // VolumexD 0 would be a division by zero: such music follows the effects volume unscaled.
    if (source && gManag) source->volume = VolumexD != 0.0f ? gManag->Volume / VolumexD : gManag->Volume;
}

void SoundMusic::inspect(engine::Inspector& in) {
    in.field("source", source);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("VolumexD", VolumexD);
}

}  // namespace game
