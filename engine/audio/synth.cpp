/*
 * Renders SoundParams into one buffer of float samples. render sizes the buffer with soundLength,
 * addVoice sums each voice and each sounding note into it, and a last pass applies the volume and
 * limits the peak. Every addVoice call starts its own oscillator, filter and noise generator, so
 * layers meet only in the sum and their noise depends only on the seed passed in.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::uint32_t hashName(std::string_view s) {
    std::uint32_t h = 2166136261u;  // FNV-1a: stable on every platform, unlike std::hash
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

struct NoiseGen {
    std::uint32_t state;
    // A xorshift state of 0 would stay 0 forever, so a zero seed is swapped for a nonzero
    // constant.
    explicit NoiseGen(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }
};

// Removes the step discontinuity of naive square and saw edges.
double polyBlep(double t, double dt) {
    // `t` is the phase in 0..1 and `dt` its step per sample. Only samples within one step of the
    // wrap are corrected: with dt 0.1, t 0.05 gives -0.25, t 0.95 gives 0.25 and t 0.5 gives 0.
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

// An attack or decay of 0 never reaches its division, because `t` is not below 0 there. With the
// default envelope, t 0.03 lies halfway through the decay and gives 0.85.
double heldLevel(const VoiceParams& v, double t) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.decay) return 1.0 + (v.sustain - 1.0) * (t / v.decay);
    return v.sustain;
}

double envelopeAt(const VoiceParams& v, double t) {
    if (t < 0) return 0;
    if (t <= v.duration) return heldLevel(v, t);
    double r = t - v.duration;
    if (v.release <= 0 || r >= v.release) return 0;
    // The release falls from the level actually reached, not from `sustain`: with attack 0.1 and
    // duration 0.05 it starts at 0.5, so a short note ends without a jump.
    return heldLevel(v, v.duration) * (1.0 - r / v.release);
}

float trackEnd(const TrackParams& tr) {
    // Without wrapping, the last note's release rings past the sequence.
    return tr.sequenceSeconds() + tr.instrument.release;
}

}  // namespace

float Synth::envelope(const VoiceParams& voice, float t) { return static_cast<float>(envelopeAt(voice, t)); }

void Synth::addVoice(std::vector<float>& out, std::size_t offset, const VoiceParams& v, std::uint32_t seed,
                     bool wrap) {
    const std::size_t size = out.size();
    // The empty check also protects the modulo by `size` in the loop.
    if (size == 0 || v.volume <= 0) return;
    if (!wrap && offset >= size) return;
    const double sr = kSampleRate;
    const auto frames = static_cast<std::size_t>(std::ceil(static_cast<double>(v.length()) * sr));
    const std::size_t heldFrames = static_cast<std::size_t>(std::max(0.0, v.duration * sr));

    NoiseGen rng(seed);
    double freq = v.freq;
    // Per-sample factor of the exponential slide, reached exactly at the end of the held part.
    const double slideStep =
        (heldFrames > 0 && v.freq > 0 && v.freqEnd > 0) ? std::pow(static_cast<double>(v.freqEnd) / v.freq, 1.0 / heldFrames) : 1.0;
    const bool filtered = v.lowPass > 0;
    // The scale is exponential, so equal steps of lowPass are equal musical intervals: 0 gives
    // 22050 Hz, 0.5 about 1150 Hz and 1 gives 60 Hz.
    const double cutoff = 60.0 * std::pow(22050.0 / 60.0, 1.0 - std::clamp(static_cast<double>(v.lowPass), 0.0, 1.0));
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / sr);
    const double duty = std::clamp(static_cast<double>(v.duty), 0.05, 0.95);
    const double noiseShare = std::clamp(static_cast<double>(v.noise), 0.0, 1.0);
    const bool vibrato = v.vibratoRate > 0 && v.vibratoDepth != 0;

    double phase = 0, lp1 = 0, lp2 = 0;
    // Drawn for every waveform. Making it conditional would shift the later random values and
    // change how voices with a noise share sound.
    double held = rng.next();
    for (std::size_t i = 0; i < frames; ++i) {
        std::size_t at = offset + i;
        if (at >= size) {
            if (!wrap) break;
            // Modulo rather than one subtraction, as a tail may be longer than the whole clip and
            // go round several times.
            at %= size;
        }
        const double t = static_cast<double>(i) / sr;
        double f = freq;
        if (vibrato) f *= std::exp2(v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibratoRate * t));
        // Capped at half a cycle per sample, the Nyquist limit, which vibrato could otherwise push
        // a high note past.
        const double dt = std::min(f / sr, 0.5);

        double osc = 0;
        switch (v.wave) {
            case Waveform::Sine: osc = std::sin(kTwoPi * phase); break;
            case Waveform::Square:
                // The wave rises at phase 0 and falls at `duty`; the second correction uses a
                // phase shifted so that its wrap lands on the falling edge.
                osc = (phase < duty ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                break;
            case Waveform::Triangle: osc = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
            case Waveform::Saw: osc = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
            case Waveform::Noise: osc = held; break;
        }
        const double before = phase;
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);
        // Noise takes a new value every half period, so its pitch sets rumble or hiss.
        if (v.wave == Waveform::Noise && (phase < before || (before < 0.5 && phase >= 0.5))) held = rng.next();

        double s = noiseShare > 0 ? osc * (1.0 - noiseShare) + rng.next() * noiseShare : osc;
        if (filtered) {
            lp1 += a * (s - lp1);
            lp2 += a * (lp1 - lp2);
            s = lp2;
        }
        out[at] += static_cast<float>(s * envelopeAt(v, t) * v.volume);
        // The slide stops with the held part, so the release rings on at the end pitch.
        if (i < heldFrames) freq *= slideStep;
    }
}

// An explicit length wins. Loops leave releases out because those wrap onto the start: delay 1,
// duration 0.2 and release 0.05 give 1.25 s as a one-shot and 1.2 s as a loop.
float Synth::soundLength(const SoundParams& p) {
    if (p.length > 0) return p.length;
    float len = 0;
    for (const VoiceParams& v : p.voices) len = std::max(len, v.delay + (p.loop ? v.duration : v.length()));
    for (const TrackParams& tr : p.tracks) len = std::max(len, p.loop ? tr.sequenceSeconds() : trackEnd(tr));
    return len;
}

AudioClip Synth::render(const std::string& name, const SoundParams& p) {
    const std::uint32_t seed = p.seed ? p.seed : hashName(name);
    const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(soundLength(p)) * kSampleRate));
    std::vector<float> out(frames, 0.0f);
    if (frames == 0) return AudioClip(name, std::move(out));

    auto frameOf = [](double seconds) { return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate)); };
    std::uint32_t layer = 0;
    // Each layer gets its own seed, otherwise two noise layers would draw the same values. Tracks
    // carry on the same count and add a note index.
    for (const VoiceParams& v : p.voices) addVoice(out, frameOf(v.delay), v, seed + 7919u * ++layer, p.loop);
    for (const TrackParams& tr : p.tracks) {
        ++layer;
        const double beat = tr.beatSeconds();
        // A slide of -24 semitones gives 0.25, so a 200 Hz note ends at 50 Hz.
        const double slide = std::exp2(tr.slide / 12.0);
        // Summed unrounded and turned into frames per note, so rounding errors do not pile up over
        // a long track.
        double t = tr.delay;
        std::uint32_t noteIndex = 0;
        for (int r = 0; r < tr.repeat; ++r) {
            for (const Note& n : tr.notes) {
                const double len = n.beats * beat;
                if (n.freq > 0) {
                    VoiceParams v = tr.instrument;
                    v.freq = n.freq;
                    v.freqEnd = static_cast<float>(n.freq * slide);
                    // At 120 bpm a one-beat note lasts 0.5 s, and a gate of 0.8 holds it for 0.4
                    // s.
                    v.duration = static_cast<float>(len * tr.gate);
                    v.delay = 0;
                    addVoice(out, frameOf(t), v, seed + 7919u * layer + 104729u * ++noteIndex, p.loop);
                }
                t += len;
            }
        }
    }

    float peak = 0;
    for (float& s : out) {
        s *= p.volume;
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 1.0f)
        for (float& s : out) s /= peak;
    return AudioClip(name, std::move(out));
}

std::optional<float> Synth::noteFrequency(std::string_view s) {
    if (s.size() < 2) return std::nullopt;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (s[0] < 'A' || s[0] > 'G') return std::nullopt;
    int semitone = kSemitone[s[0] - 'A'];
    std::size_t i = 1;
    if (s[i] == '#') {
        ++semitone;
        ++i;
    } else if (s[i] == 'b') {
        --semitone;
        ++i;
    }
    int octave = 0;
    auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + s.size(), octave);
    if (ec != std::errc() || ptr != s.data() + s.size() || i == s.size() || octave < -1 || octave > 9) return std::nullopt;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. An accidental may cross the octave: Cb4 gives 59,
    // the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

}  // namespace engine
