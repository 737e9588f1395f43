/*
 * Ties the component's public fields to a mixer source that is created on first need. Calls that
 * start sound go through audio(), which makes the source; the other playback calls and the late
 * update go through existing(), which never does. Both end in sync(), which compares the fields
 * with the last sent copies and passes on only what differs.
 */
#include "engine/audio/audio_source.h"

#include <string>

#include "engine/audio/audio.h"

namespace engine {

AudioSource::~AudioSource() { release(); }

Audio* AudioSource::audio() {
    Audio* a = Audio::current();
    if (!a) return nullptr;
    if (source_ == 0 || audioSerial_ != a->serial()) {
        // A new Audio (or the first one): the old source died with its mixer.
        source_ = a->mixer().createSource(volume, mute);
        // createSource already took the current volume and mute, so they count as sent. The old
        // voice id is dropped because it belonged to another mixer's numbering.
        audioSerial_ = a->serial();
        main_ = 0;
        sentVolume_ = volume;
        sentMute_ = mute;
        sentLoop_ = loop;
    }
    sync(*a);
    return a;
}

Audio* AudioSource::existing() {
    Audio* a = Audio::current();
    if (!a || source_ == 0 || audioSerial_ != a->serial()) return nullptr;
    sync(*a);
    return a;
}

void AudioSource::sync(Audio& a) {
    if (volume != sentVolume_) {
        a.mixer().setSourceVolume(source_, volume);
        sentVolume_ = volume;
    }
    if (mute != sentMute_) {
        a.mixer().setSourceMute(source_, mute);
        sentMute_ = mute;
    }
    if (loop != sentLoop_) {
        // With no main voice the id is 0 and the mixer ignores the call; play() passes the loop
        // flag itself.
        a.mixer().setLoop(main_, loop);
        sentLoop_ = loop;
    }
}

void AudioSource::release() {
    Audio* a = Audio::current();
    // Each mixer numbers its sources from 1, so without the serial check an old id could destroy
    // someone else's source.
    if (a && source_ != 0 && audioSerial_ == a->serial()) a->mixer().destroySource(source_);
    source_ = 0;
    main_ = 0;
}

void AudioSource::play() {
    if (!clip || !enabled() || !gameObject().activeInHierarchy()) return;
    Audio* a = audio();
    if (!a) return;
    a->mixer().stop(main_);
    // Pausing is kept per voice and the new voice starts unpaused, so this line is what resumes
    // one-shots paused earlier.
    a->mixer().setSourcePaused(source_, false);
    main_ = a->play(*clip, source_, 1.0f, loop, false);
    sentLoop_ = loop;
}

void AudioSource::stop() {
    if (Audio* a = existing()) a->mixer().stopSource(source_);
    main_ = 0;
}

void AudioSource::pause() {
    if (Audio* a = existing()) a->mixer().setSourcePaused(source_, true);
}

void AudioSource::unPause() {
    if (Audio* a = existing()) a->mixer().setSourcePaused(source_, false);
}

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !enabled() || !gameObject().activeInHierarchy()) return;
    if (Audio* a = audio()) a->play(*oneShot, source_, volumeScale, false, true);
}

bool AudioSource::isPlaying() {
    Audio* a = existing();
    return a && a->mixer().isSourcePlaying(source_);
}

bool AudioSource::isPaused() {
    Audio* a = existing();
    return a && a->mixer().isSourcePaused(source_);
}

void AudioSource::inspect(Inspector& in) {
    const std::string before = clip ? clip->name() : std::string();
    std::string name = before;
    in.field("clip", name);
    // Looked up only after an edit, so just showing the inspector leaves the clip pointer alone.
    if (name != before) clip = Audio::find(name);
    in.field("volume", volume);
    in.field("mute", mute);
    in.field("loop", loop);
    in.field("playOnAwake", playOnAwake);
    in.readOnly("isPlaying", isPlaying());
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::lateUpdate() { existing(); }

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { release(); }

}  // namespace engine
