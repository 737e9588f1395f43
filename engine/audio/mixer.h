#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint32_t;   // 0: no voice
using SourceId = std::uint32_t;  // 0: no source (the voice follows only the master volume)

// Mixes up to kMaxVoices playing clips into the device's buffer.
//
// Threads: every method except mix/mixInt16 belongs to the game thread; mix/mixInt16 belong to the
// device (SDL's audio thread, or the game thread for the null device). The two share one small
// table of voice slots under a mutex that each side holds only to copy or update a few fields,
// never while mixing, so the game thread waits at most a couple of microseconds and no command
// can be lost or overflow a queue. Clips are read without locking: they never change and must
// outlive the mixer's use of them (the ClipLibrary lives as long as the Audio that owns both).
//
// A voice's level is its own scale × its source's volume (0 while the source is muted) × the
// master volume; level changes are ramped over one buffer so they do not click. A muted voice
// keeps playing silently, so unmuting resumes it where it would be.
class Mixer {
public:
    static constexpr int kMaxVoices = 64;
    static constexpr int kMaxChannels = 8;

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- sources (game thread)
    SourceId createSource(float volume = 1.0f, bool mute = false);
    // Stops the source's voices.
    void destroySource(SourceId source);
    bool hasSource(SourceId source) const { return sources_.contains(source); }
    void setSourceVolume(SourceId source, float volume);
    void setSourceMute(SourceId source, bool mute);
    float sourceVolume(SourceId source) const;
    bool sourceMuted(SourceId source) const;

    // --- voices (game thread)
    // Starts a clip; returns 0 (nothing plays) for an empty clip or a source that does not exist.
    // With every slot busy the oldest one-shot is cut for it (the oldest loop if all loop).
    VoiceId play(const AudioClip& clip, SourceId source = 0, float scale = 1.0f, bool loop = false);
    void stop(VoiceId voice);  // fades out over one buffer
    void stopSource(SourceId source);
    void stopAll();
    void setPaused(VoiceId voice, bool paused);
    void setSourcePaused(SourceId source, bool paused);
    void setScale(VoiceId voice, float scale);
    // A voice that stops looping ends at the end of its current pass.
    void setLoop(VoiceId voice, bool loop);
    // Playing: started, not ended, not stopped and not paused.
    bool isPlaying(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;
    bool isSourcePlaying(SourceId source) const;
    bool isSourcePaused(SourceId source) const;  // has a paused voice
    // Frames of its clip the voice has played (wraps for loops); 0 when unknown.
    std::size_t position(VoiceId voice) const;
    int playingCount() const;
    void setMasterVolume(float volume);
    float masterVolume() const;

    // --- output (device thread)
    // Overwrites `frames` interleaved frames of `channels` channels (1..kMaxChannels, the mono
    // mix copied to each). The sum is kept within -1..1 by a soft knee above 0.9.
    void mix(float* out, int frames, int channels);
    void mixInt16(std::int16_t* out, int frames, int channels);
    // Moves every voice on by `frames` exactly as mix() would (positions, loops, ends, fades),
    // without making a sample: for a device nobody listens to.
    void advance(int frames);

private:
    struct Slot {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        SourceId source = 0;
        float scale = 1;
        float sourceGain = 1;
        bool loop = false;
        bool paused = false;
        bool stopping = false;
        // Written back by the device side:
        std::size_t position = 0;
        float gain = -1;  // level reached at the end of the last buffer; < 0 before the first
        bool finished = false;
    };
    struct SourceState {
        float volume = 1;
        bool mute = false;
        float gain() const { return mute ? 0.0f : volume; }
    };
    static constexpr int kChunk = 512;

    bool live(const Slot& s) const { return s.id != 0 && !s.finished && !s.stopping; }
    int pickSlot() const;  // with the lock held
    void applySourceGain(SourceId source, float gain);
    void mixChunk(float* out, int frames, int channels);
    // Moves one voice on by `frames`, adding its samples to `acc` unless that is null; the voice
    // ends up in the same state either way.
    static void runVoice(Slot& s, float master, float* acc, int frames);

    mutable std::mutex lock_;
    std::array<Slot, kMaxVoices> slots_{};  // shared, under lock_
    float master_ = 1;                      // shared, under lock_
    VoiceId nextVoice_ = 1;
    SourceId nextSource_ = 1;
    std::unordered_map<SourceId, SourceState> sources_;  // game thread only

    // Device side only.
    std::array<Slot, kMaxVoices> local_{};
    std::array<float, kChunk> acc_{};
    std::array<float, kChunk * kMaxChannels> scratch_{};
};

}  // namespace engine
