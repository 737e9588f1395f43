#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_params.h"

namespace engine {

// The synthesiser that makes every sound of the game at start-up (there are no sound files).
//
// A sound is the sum of its voices and of the notes of its tracks. Each voice is one oscillator
// (sine, square, triangle, saw, or sample-and-hold noise whose pitch sets how fast it changes)
// with an exponential pitch slide from `freq` to `freqEnd` over its held part, optional vibrato,
// a white-noise share, a two-pole low-pass and an ADSR envelope. Square and saw are band-limited
// at their edges (PolyBLEP) so high notes do not fizz. The mixed sound is scaled by its volume and,
// should the layers add up past full scale, scaled down to peak at 1 so a clip never clips.
// Noise is drawn from a generator seeded by the sound's name: the same data gives the same clip.
class Synth {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;

    static AudioClip render(const std::string& name, const SoundParams& params);

    // Adds one voice into `out` from frame `offset`; with `wrap` the part past the end continues
    // at the start (seamless loops), otherwise it is cut.
    static void addVoice(std::vector<float>& out, std::size_t offset, const VoiceParams& voice,
                         std::uint32_t seed, bool wrap);

    // Envelope level of a voice `t` seconds after its start.
    static float envelope(const VoiceParams& voice, float t);

    // Frequency of a note name: "A4" = 440 Hz, "C#5", "Bb3", octaves -1..9; nullopt otherwise.
    static std::optional<float> noteFrequency(std::string_view name);

    // The clip length `render` gives these parameters, in seconds.
    static float soundLength(const SoundParams& params);
};

}  // namespace engine
