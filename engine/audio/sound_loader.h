#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/sound_params.h"

namespace engine {

// Reads sound descriptions (assets/sounds.json) into synthesiser parameters.
//
// Format:
//   { "sounds": { "<name>": <sound>, ... } }
//
// <sound>, an object; it needs at least one voice or one track:
//   "voices"  [<voice>, ...]   layers sounding together (each may start later, see "delay")
//   "tracks"  [<track>, ...]   note sequences: jingles and music
//   "volume"  0..2, default 1  applied to the mix of all layers
//   "loop"    bool, default false; a looping sound wraps its tails onto its start (no seam)
//   "length"  seconds > 0; default: loops end with their longest track sequence (or voice's held
//             part), one-shots when their last tail has faded
//   "bpm"     default tempo of the tracks, default 120
//   "seed"    integer noise seed, default derived from the sound's name
//
// <voice>, an object; every member is optional except "freq":
//   "wave"          "sine" | "square" | "triangle" | "saw" | "noise", default "sine"
//                   (noise is sample-and-hold: a new value twice per period of "freq", so 22050
//                   is white noise, 11025 slightly soft, a few hundred a rumble)
//   "freq"          start pitch in Hz (0 < f <= 22050) or a note name: "A4" (440 Hz), "C#5", "Bb3"
//   "freqEnd"       end pitch of an exponential slide over "duration", default = "freq"
//   "delay"         seconds after the sound's start, default 0
//   "duration"      seconds held before the release, default 0.2
//   "attack"        seconds from 0 to full level, default 0.005
//   "decay"         seconds from full level to "sustain", default 0.05
//   "sustain"       level held until "duration", 0..1, default 0.7
//   "release"       seconds down to 0 after "duration", default 0.05
//   "vibratoRate"   Hz, default 0 (off)
//   "vibratoDepth"  semitones either way, 0..12, default 0
//   "noise"         share of white noise mixed in, 0..1, default 0
//   "lowPass"       0 (open) .. 1 (dark, about 60 Hz), default 0
//   "duty"          pulse width of "square", 0.05..0.95, default 0.5
//   "volume"        0..2, default 1
//
// <track>, an object:
//   "instrument"    a <voice> without "freq", "freqEnd", "duration" and "delay" (set per note)
//   "notes"         required: a string of tokens, or an array of strings read one after another
//                   (one per bar reads well). A token is a note name or "-" for a rest, optionally
//                   followed by ":beats" (default 1 beat), e.g. "C5:0.5 E5:0.5 G5 -:2"
//   "bpm"           tempo, default the sound's "bpm"
//   "gate"          share of each note held before its release, 0..1, default 0.8
//   "slide"         semitones each note slides during its held part, -48..48, default 0 (drums: -24)
//   "delay"         seconds before the first note, default 0
//   "repeat"        the sequence plays this many times in a row, 1..256, default 1
//
// Members whose name starts with "_" are notes for the reader and ignored. Any other unknown
// member, a wrong type or a value out of range is an error: engine::DataError with the message
// "<file>: <member path>: <problem>", e.g. "sounds.json: sounds.jump.voices[0].wave: unknown
// waveform \"sinus\"".
class SoundLoader {
public:
    using Sounds = std::map<std::string, SoundParams>;

    // `fileName` only labels the errors.
    static Sounds parse(std::string_view text, const std::string& fileName);
    static Sounds load(const std::string& path);
};

}  // namespace engine
