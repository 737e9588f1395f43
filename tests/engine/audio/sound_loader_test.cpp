/*
 * Parses small JSON texts and checks the resulting sound parameters or the error text. Good input
 * shows how given values, defaults and inherited values end up in voices and tracks. Bad input
 * must throw std::runtime_error with a message that starts with the file name and, past the syntax
 * stage, leads to the member at fault. Two tests go through load() to cover reading from disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/audio/sound_loader.h"

namespace {

using engine::SoundLoader;
using engine::Waveform;

// Returns the message instead of throwing, so a table of cases can compare plain strings. Another
// exception type is not caught here and fails the test.
std::string errorOf(const std::string& text) {
    try {
        SoundLoader::parse(text, "sounds.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // Matches none of the expected messages, so input that is wrongly accepted fails and shows
    // this text.
    return "(no error)";
}

TEST(SoundLoader, ReadsVoicesTracksAndDefaults) {
    // Members starting with an underscore serve as notes and are skipped at both levels, whereas
    // other unknown names are errors. A frequency may be a note name or a number, and notes may be
    // one string or an array of strings.
    auto sounds = SoundLoader::parse(R"({
        "_about": "ignored",
        "sounds": {
            "beep": {"volume": 0.5, "voices": [{"wave": "square", "freq": "A4", "freqEnd": 880, "duty": 0.25,
                                               "delay": 0.1, "_why": "ignored too"}]},
            "tune": {"loop": true, "bpm": 90, "seed": 7, "tracks": [
                {"instrument": {"wave": "triangle", "release": 0.2}, "notes": ["C4:0.5 -", "E4:2"], "repeat": 3},
                {"bpm": 180, "slide": -12, "gate": 0.5, "notes": "G4"}]}
        }})",
                                     "x.json");
    ASSERT_EQ(sounds.size(), 2u);
    const auto& beep = sounds.at("beep");
    ASSERT_EQ(beep.voices.size(), 1u);
    EXPECT_EQ(beep.volume, 0.5f);
    EXPECT_FALSE(beep.loop);
    const auto& v = beep.voices[0];
    EXPECT_EQ(v.wave, Waveform::Square);
    // Worked out from the note name A4, hence the tolerance; freqEnd was given as a number and is
    // compared exactly.
    EXPECT_NEAR(v.freq, 440, 1e-3);
    EXPECT_EQ(v.freqEnd, 880);
    EXPECT_EQ(v.duty, 0.25f);
    EXPECT_EQ(v.delay, 0.1f);
    // Members left out keep the values of a default VoiceParams. Comparing with the struct keeps
    // this test right when those defaults change.
    EXPECT_EQ(v.duration, engine::VoiceParams{}.duration);
    EXPECT_EQ(v.sustain, engine::VoiceParams{}.sustain);

    const auto& tune = sounds.at("tune");
    EXPECT_TRUE(tune.loop);
    EXPECT_EQ(tune.seed, 7u);
    ASSERT_EQ(tune.tracks.size(), 2u);
    const auto& t0 = tune.tracks[0];
    EXPECT_EQ(t0.instrument.wave, Waveform::Triangle);
    EXPECT_EQ(t0.instrument.release, 0.2f);
    EXPECT_EQ(t0.bpm, 90);  // the sound's tempo
    EXPECT_EQ(t0.repeat, 3);
    // The strings of the array are joined into one sequence: two notes from the first string, one
    // from the second.
    ASSERT_EQ(t0.notes.size(), 3u);
    EXPECT_NEAR(t0.notes[0].freq, 261.63f, 0.01f);
    EXPECT_EQ(t0.notes[0].beats, 0.5f);
    // A dash is a rest, stored as frequency 0. Without a length after a colon it takes one beat.
    EXPECT_EQ(t0.notes[1].freq, 0);
    EXPECT_EQ(t0.notes[1].beats, 1);
    EXPECT_EQ(t0.notes[2].beats, 2);
    // A track's own tempo wins over the 90 of the sound.
    EXPECT_EQ(tune.tracks[1].bpm, 180);
    EXPECT_EQ(tune.tracks[1].slide, -12);
    EXPECT_EQ(tune.tracks[1].gate, 0.5f);
}

TEST(SoundLoader, ErrorsNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each case breaks one rule, and the message gives the path to that spot, with array indices
    // counted from 0. For notes the index counts the strings and not the notes: in "C4", "D4 Q4:1"
    // the bad note is under notes[1]. A single string has no index. The numbers of 1e400 lie
    // beyond a double's range of about 1.8e308 and are reported in a wording of their own.
    const Case cases[] = {
        {R"([])", "sounds.json: (top level): must be an object"},
        {R"({})", "sounds.json: sounds: is required"},
        {R"({"sounds": {}, "extra": 1})", "sounds.json: extra: unknown member"},
        {R"({"sounds": []})", "sounds.json: sounds: must be an object"},
        {R"({"sounds": {"a": {}}})", "sounds.json: sounds.a: needs at least one of \"voices\" or \"tracks\""},
        {R"({"sounds": {"a": {"voices": [{"freq": 1, "duration": 0, "release": 0}]}}})",
         "sounds.json: sounds.a: is silent"},
        {R"({"sounds": {"a": {"voices": {}}}})", "sounds.json: sounds.a.voices: must be an array"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1}, {"wave": "sine"}]}}})",
         "sounds.json: sounds.a.voices[1].freq: is required"},
        {R"({"sounds": {"jump": {"voices": [{"freq": 1, "wave": "sinus"}]}}})",
         "sounds.json: sounds.jump.voices[0].wave: unknown waveform \"sinus\""},
        {R"({"sounds": {"a": {"voices": [{"freq": 1, "wave": 3}]}}})", "sounds.json: sounds.a.voices[0].wave: must be a string"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1, "atack": 0.1}]}}})",
         "sounds.json: sounds.a.voices[0].atack: unknown member"},
        {R"({"sounds": {"a": {"voices": [{"freq": "Z9"}]}}})", "sounds.json: sounds.a.voices[0].freq: unknown note \"Z9\""},
        {R"({"sounds": {"a": {"voices": [{"freq": -5}]}}})", "sounds.json: sounds.a.voices[0].freq: must be above 0"},
        {R"({"sounds": {"a": {"voices": [{"freq": 30000}]}}})", "sounds.json: sounds.a.voices[0].freq: must be above 0"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1, "freqEnd": true}]}}})",
         "sounds.json: sounds.a.voices[0].freqEnd: must be a frequency"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1, "sustain": 1.5}]}}})",
         "sounds.json: sounds.a.voices[0].sustain: must be between 0 and 1 (is 1.5)"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1, "decay": "long"}]}}})",
         "sounds.json: sounds.a.voices[0].decay: must be a number"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1}], "loop": 1}}})", "sounds.json: sounds.a.loop: must be true or false"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1}], "length": 0}}})", "sounds.json: sounds.a.length: must be above 0"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1}], "seed": -1}}})", "sounds.json: sounds.a.seed: must be a whole number"},
        {R"({"sounds": {"a": {"tracks": [{}]}}})", "sounds.json: sounds.a.tracks[0].notes: is required"},
        {R"({"sounds": {"a": {"tracks": [{"notes": ""}]}}})", "sounds.json: sounds.a.tracks[0].notes: has no notes"},
        {R"({"sounds": {"a": {"tracks": [{"notes": 5}]}}})", "sounds.json: sounds.a.tracks[0].notes: must be a string"},
        {R"({"sounds": {"m": {"tracks": [{"notes": ["C4", "D4 Q4:1"]}]}}})",
         "sounds.json: sounds.m.tracks[0].notes[1]: unknown note \"Q4:1\""},
        {R"({"sounds": {"m": {"tracks": [{"notes": ["C4", 3]}]}}})",
         "sounds.json: sounds.m.tracks[0].notes[1]: must be a string of notes"},
        {R"({"sounds": {"m": {"tracks": [{"notes": "C4:0"}]}}})", "sounds.json: sounds.m.tracks[0].notes: bad length in note \"C4:0\""},
        {R"({"sounds": {"m": {"tracks": [{"notes": "C4:x"}]}}})", "sounds.json: sounds.m.tracks[0].notes: bad length in note \"C4:x\""},
        {R"({"sounds": {"m": {"tracks": [{"notes": "C4", "repeat": 1.5}]}}})",
         "sounds.json: sounds.m.tracks[0].repeat: must be a whole number from 1 to 256"},
        {R"({"sounds": {"m": {"tracks": [{"notes": "C4", "instrument": {"freq": 3}}]}}})",
         "sounds.json: sounds.m.tracks[0].instrument.freq: unknown member"},
        {R"({"sounds": {"m": {"tracks": [{"notes": "C4", "instrument": {"wave": "buzz"}}]}}})",
         "sounds.json: sounds.m.tracks[0].instrument.wave: unknown waveform"},
        {R"({"sounds": {"m": {"tracks": [{"notes": "C4", "bpm": 0}]}}})", "sounds.json: sounds.m.tracks[0].bpm: must be between"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1e400}]}}})",
         "sounds.json: member sounds.a.voices[0].freq is a number beyond the range of a double"},
        {R"({"sounds": {"a": {"voices": [{"freq": 1, "sustain": -1e400}]}}})",
         "sounds.json: member sounds.a.voices[0].sustain is a number beyond the range of a double"},
    };
    // The trace prints the JSON text with a failure, since the cases share one assertion.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string e = errorOf(c.text);
        // rfind with position 0 tests for a prefix, so a case may leave out the end of a message,
        // such as the limits after "must be between".
        EXPECT_EQ(e.rfind(c.message, 0), 0u) << e;
    }
}

TEST(SoundLoader, SyntaxErrorsAndUnreadableFilesNameTheFile) {
    // The braces are not closed. Only the start is compared, as the rest is the parser's own
    // detail.
    EXPECT_EQ(errorOf(R"({"sounds": {)").rfind("sounds.json: not valid JSON", 0), 0u);

    const std::string missing = ::testing::TempDir() + "no_such_sounds.json";
    try {
        SoundLoader::load(missing);
        // FAIL does not throw, so the handler below cannot mistake it for the expected error.
        FAIL() << "loaded a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), missing + ": cannot be read");
    }

    const std::string path = ::testing::TempDir() + "bad_sounds.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before load() opens the file. The value 2 is outside the range of 0 to 1.
    std::ofstream(path) << R"({"sounds": {"hit": {"voices": [{"freq": 100, "lowPass": 2}]}}})";
    try {
        SoundLoader::load(path);
        FAIL() << "loaded a malformed file";
    } catch (const std::runtime_error& e) {
        // Errors found after reading carry the full path that was passed to load(), in the place
        // where parse() puts the name it was given.
        EXPECT_EQ(std::string(e.what()).rfind(path + ": sounds.hit.voices[0].lowPass: must be between 0 and 1", 0), 0u)
            << e.what();
    }
    // A failed EXPECT does not leave the test, so the file is removed after a mismatch as well.
    std::remove(path.c_str());
}

}  // namespace
