#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"

namespace engine {

// The running game's sound: clips, mixer and device in one place, reached by components through
// Audio::current(). The app makes one at start-up and adds it to the engine, which then
// advances it at the end of every frame by the frame's real (unscaled) time:
//
//     auto clips = ClipLibrary::fromFile(ClipLibrary::defaultPath());  // throws on bad data
//     Audio audio(Audio::openDevice(headless), std::move(clips));
//     engine.addSystem(audio);
//
// The first Audio made becomes current; makeCurrent() switches, and destroying the current one
// leaves none (components then stay silent). Game thread only.
class Audio : public EngineSystem {
public:
    Audio(std::unique_ptr<AudioDevice> device, ClipLibrary clips);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio* current();
    void makeCurrent();
    // Distinguishes this Audio from a later one at the same address.
    std::uint64_t serial() const { return serial_; }

    // Headless: the null device (voices move on in step with the frames, nothing is mixed,
    // deterministic). Otherwise SDL, falling back to SDL's dummy driver and, should even that
    // fail, to the null device.
    static std::unique_ptr<AudioDevice> openDevice(bool headless);

    Mixer& mixer() { return *mixer_; }
    AudioDevice& device() { return *device_; }
    const ClipLibrary& clips() const { return clips_; }
    const AudioClip* clip(std::string_view name) const { return clips_.find(name); }
    // The named clip of the current Audio, or nullptr.
    static const AudioClip* find(std::string_view name);

    // Starts a voice and tells the device (the null device records it).
    VoiceId play(const AudioClip& clip, SourceId source, float scale, bool loop, bool oneShot);
    // A sound without a source, at `volume` × the master volume; false when there is no such clip.
    bool playOneShot(std::string_view clipName, float volume = 1.0f);

    // Advances the audio clock by real (unscaled) seconds, so sound goes on while the game is paused.
    void update(double realSeconds);
    double time() const { return time_; }
    // update(Time::unscaledDeltaTime()).
    void endFrame() override;

private:
    ClipLibrary clips_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::uint64_t serial_;
    double time_ = 0;
};

}  // namespace engine
