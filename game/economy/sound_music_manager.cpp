/*
 * Applies two saved mute switches to the audio sources of a scene. Waking gathers the sources and
 * loads both flags before it draws the switch and sets the mutes; after that a toggle flips one
 * flag, saves it and runs over the whole list again. The background music is also paused or
 * resumed through its own reference, apart from the mute flags.
 */
#include "game/economy/sound_music_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/economy/saved_keys.h"
#include "game/economy/button_two_sprite.h"

namespace game {

void SoundMusicManager::awake() {
    Instance = this;
    ads.clear();
    for (engine::AudioSource* source : scene().findObjectsOfType<engine::AudioSource>(true)) ads.emplace_back(*source);
    muteMusic = readInt(keys::music) != 0;
    muteSound = readInt(keys::sound) != 0;
    drawSoundSwitch();
    ChangeMuteAll();
}

void SoundMusicManager::start() {
    // The background music follows the sound switch here, not the music switch.
    engine::AudioSource* music = adBG.get();
    if (!music) return;
    // Pausing keeps the playback position, so a paused track resumes where it stopped; play() is
    // left for one that is neither paused nor running.
    if (muteSound) music->pause();
    else if (music->isPaused()) music->unPause();
    else if (!music->isPlaying()) music->play();
}

void SoundMusicManager::onDestroy() {
    // A newer manager may have taken the pointer already, and must stay reachable when the old one
    // goes.
    if (Instance == this) Instance = nullptr;
}

void SoundMusicManager::ChangeMuteAll() {
    for (auto& ref : ads)
        if (engine::AudioSource* source = ref.get())
            source->mute = source->compareTag("MUSIC") ? muteMusic : muteSound;
}

void SoundMusicManager::drawSoundSwitch() {
    if (btns.size() > 1)
        if (ButtonTwoSprite* b = btns[1].get()) b->_Status(!muteSound);
}

void SoundMusicManager::MuteSound() {
    muteSound = !muteSound;
    writeAndSave(keys::sound, muteSound ? 1 : 0);
    ChangeMuteAll();
    drawSoundSwitch();
}

void SoundMusicManager::MuteMusic() {
    muteMusic = !muteMusic;
    writeAndSave(keys::music, muteMusic ? 1 : 0);
    ChangeMuteAll();
}

void SoundMusicManager::StopAudio() {
    if (engine::AudioSource* music = adBG.get()) music->pause();
}

void SoundMusicManager::inspect(engine::Inspector& in) {
    in.field("muteSound", muteSound);
    in.field("muteMusic", muteMusic);
}

}  // namespace game
