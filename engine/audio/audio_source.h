#pragma once
#include <cstdint>

#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

class Audio;
class AudioClip;

// A sound emitter on an object: one main clip (play/stop, optionally looping) plus any number of
// overlapping one-shots, all under the source's volume and mute. Changes to the fields reach the
// mixer at the latest in the same frame's late update, so a volume follower that writes `volume`
// every frame is heard at once. Disabling the component stops it; enabling it again replays the
// clip when playOnAwake is set. Without an Audio (unit tests of other layers) it stays silent.
class AudioSource : public Component {
    ENGINE_COMPONENT("AudioSource")
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;

    ~AudioSource() override;

    // Restarts the main clip from its beginning; one-shots already sounding go on.
    void play();
    // Stops the main clip and the one-shots.
    void stop();
    void pause();
    void unPause();
    // Plays a clip once over whatever sounds, at volumeScale × volume.
    void playOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // The main clip or a one-shot is sounding (a muted source still counts; a paused one does not).
    bool isPlaying();
    bool isPaused();

    void inspect(Inspector& in) override;
    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The current Audio if this source's mixer source belongs to it, creating the source lazily.
    Audio* audio();
    // The current Audio only if this source already has a mixer source in it.
    Audio* existing();
    void sync(Audio& a);
    void release();

    SourceId source_ = 0;
    std::uint64_t audioSerial_ = 0;
    VoiceId main_ = 0;
    float sentVolume_ = 1.0f;
    bool sentMute_ = false;
    bool sentLoop_ = false;
};

}  // namespace engine
