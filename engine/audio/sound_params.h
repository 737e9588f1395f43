#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Plain records describing a sound for the synthesiser; assets/sounds.json is read into these
// (the format is described in sound_loader.h).

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One synthesised layer: an oscillator with a pitch slide, an ADSR envelope and a filter.
struct VoiceParams {
    Waveform wave = Waveform::Sine;
    float freq = 440.0f;     // Hz at the start
    float freqEnd = 440.0f;  // Hz at the end of `duration`; the slide is exponential (even in pitch)
    float delay = 0.0f;      // seconds from the start of the sound, for layering
    float duration = 0.2f;   // seconds held (attack, decay, sustain) before the release begins
    float attack = 0.005f;   // seconds from 0 to full level
    float decay = 0.05f;     // seconds from full level down to `sustain`
    float sustain = 0.7f;    // level held until `duration`, 0..1
    float release = 0.05f;   // seconds from the level at `duration` down to 0
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones either way
    float noise = 0.0f;         // share of white noise mixed into the oscillator, 0..1
    float lowPass = 0.0f;       // 0 = open .. 1 = very dark (cut-off falls from 22 kHz to about 60 Hz)
    float duty = 0.5f;          // pulse width of the square wave, 0.05..0.95
    float volume = 1.0f;

    // Length of the voice from its own start: held part plus release.
    float length() const { return duration + release; }
};

// One note of a sequence: a frequency (0 for a rest) and a length in beats.
struct Note {
    float freq = 0.0f;
    float beats = 1.0f;
};

// A note sequence played by one instrument: each note is the instrument voice at the note's pitch.
struct TrackParams {
    VoiceParams instrument;  // freq/freqEnd/duration/delay are replaced per note
    std::vector<Note> notes;
    float bpm = 120.0f;
    float gate = 0.8f;       // share of a note's length held before its release
    float slide = 0.0f;      // semitones each note slides over its held part (drums: -24)
    float delay = 0.0f;      // seconds before the first note
    int repeat = 1;          // the sequence is played this many times in a row

    float beatSeconds() const { return 60.0f / bpm; }
    // Seconds from the track's first note to the end of its last one (rests included, tails not).
    float sequenceSeconds() const;
};

struct SoundParams {
    std::vector<VoiceParams> voices;
    std::vector<TrackParams> tracks;
    float volume = 1.0f;
    // A looping sound wraps the tails of its last notes onto its start, so the loop has no seam.
    bool loop = false;
    // Length of the clip in seconds; 0 = worked out (loops: the longest track sequence;
    // one-shots: the end of the last voice or note tail).
    float length = 0.0f;
    std::uint32_t seed = 0;  // noise seed; 0 = derived from the sound's name
};

}  // namespace engine
