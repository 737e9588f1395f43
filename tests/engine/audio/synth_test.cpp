/*
 * Renders sounds with Synth and measures the samples instead of comparing them with stored audio.
 * Pitch is found by counting rising zero crossings over a known stretch, loudness by taking peaks,
 * and timing by frame counts at 44100 frames per second. Two helpers build a plain voice and wrap
 * it in a sound, and each test then changes just the parameters it is about.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/synth.h"

namespace {

using engine::AudioClip;
using engine::SoundParams;
using engine::Synth;
using engine::VoiceParams;
using engine::Waveform;

// Rising zero crossings between two frames: one per period of a clean tone.
int risingCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // The count divided by the stretch in seconds is the frequency, give or take one crossing at
    // the edges.
    int n = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

// With no attack, decay or release and sustain at 1 the level is flat, and equal start and end
// frequencies rule out a slide. What a test measures then comes from the parameter it sets
// afterwards.
VoiceParams flatVoice(Waveform wave, float freq, float duration) {
    VoiceParams v;
    v.wave = wave;
    v.freq = v.freqEnd = freq;
    v.duration = duration;
    v.attack = 0;
    v.decay = 0;
    v.sustain = 1;
    v.release = 0;
    return v;
}

SoundParams oneVoice(const VoiceParams& v) {
    SoundParams p;
    p.voices.push_back(v);
    return p;
}

TEST(Synth, ToneHasItsLengthPeakAndPitch) {
    struct Case {
        Waveform wave;
        float freq;
        float volume;
    };
    for (const Case& c : {Case{Waveform::Sine, 440, 0.5f}, Case{Waveform::Sine, 1000, 1.0f},
                          Case{Waveform::Square, 220, 0.3f}, Case{Waveform::Triangle, 330, 0.8f},
                          Case{Waveform::Saw, 110, 0.6f}}) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        VoiceParams v = flatVoice(c.wave, c.freq, 1.0f);
        v.volume = c.volume;
        AudioClip clip = Synth::render("tone", oneVoice(v));
        EXPECT_EQ(clip.frameCount(), 44100u);
        EXPECT_EQ(clip.name(), "tone");
        EXPECT_NEAR(clip.peak(), c.volume, c.volume * 0.12f);
        // The clip lasts one second, so the number of crossings is the pitch in Hz.
        EXPECT_NEAR(risingCrossings(clip.samples(), 0, clip.frameCount()), c.freq, 2);
    }
}

TEST(Synth, SlideMovesPitchExponentiallyFromStartToEnd) {
    VoiceParams v = flatVoice(Waveform::Sine, 200, 2.0f);
    // The pitch at time t is 200 * 4^(t/2). Each window is judged by its middle, so the first,
    // centred on 0.05 s, is expected at 200 * 4^0.025, about 207 Hz. Counts times ten move in
    // steps of 10 Hz, which the tolerances allow for.
    v.freqEnd = 800;
    AudioClip clip = Synth::render("slide", oneVoice(v));
    const auto& s = clip.samples();
    // Tenth-second windows: 200 Hz at the start, 400 Hz halfway (exponential), 800 Hz at the end.
    EXPECT_NEAR(risingCrossings(s, 0, 4410) * 10, 200 * std::pow(4.0, 0.025), 12);
    // Centred on one second, half of the slide. A linear slide would be at 500 Hz here.
    EXPECT_NEAR(risingCrossings(s, 44100 - 2205, 44100 + 2205) * 10, 400, 15);
    EXPECT_NEAR(risingCrossings(s, 88200 - 4410, 88200) * 10, 800 * std::pow(4.0, -0.025), 25);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    VoiceParams v;
    v.attack = 0.1f;
    v.decay = 0.2f;
    v.sustain = 0.5f;
    v.duration = 0.5f;
    v.release = 0.2f;
    struct Point {
        float t, level;
    };
    // Includes times before the start and after the end, which must give 0. At 0.2 s the decay is
    // half done, (1 + 0.5) / 2 = 0.75; at 0.6 s half of the release is over, leaving 0.25.
    for (Point p : {Point{-0.01f, 0}, Point{0, 0}, Point{0.05f, 0.5f}, Point{0.1f, 1}, Point{0.2f, 0.75f},
                    Point{0.3f, 0.5f}, Point{0.45f, 0.5f}, Point{0.6f, 0.25f}, Point{0.7f, 0}, Point{1.0f, 0}}) {
        SCOPED_TRACE(p.t);
        EXPECT_NEAR(Synth::envelope(v, p.t), p.level, 1e-4f);
    }
    // A release that starts during the attack starts from the level reached, not from sustain.
    v.duration = 0.05f;
    // The note ends halfway up the attack, at 0.5; 0.1 s into the 0.2 s release half of that is
    // left.
    EXPECT_NEAR(Synth::envelope(v, 0.15f), 0.25f, 1e-4f);

    // The rendered clip follows it: quiet early, loud at the attack's end, silent at the end.
    v.duration = 0.5f;
    // 441 Hz gives periods of exactly 100 frames, so even the shortest window holds several full
    // swings.
    v.freq = v.freqEnd = 441;
    AudioClip clip = Synth::render("env", oneVoice(v));
    auto windowPeak = [&](float from, float to) {
        float m = 0;
        for (auto i = static_cast<std::size_t>(from * 44100); i < static_cast<std::size_t>(to * 44100); ++i)
            m = std::max(m, std::fabs(clip.samples()[i]));
        return m;
    };
    // The release is added after the duration: 0.5 + 0.2 = 0.7 s.
    EXPECT_EQ(clip.frameCount(), static_cast<std::size_t>(0.7 * 44100 + 0.5));
    // After 0.02 s of the 0.1 s attack the level has reached 0.2.
    EXPECT_LT(windowPeak(0, 0.02f), 0.21f);
    EXPECT_NEAR(windowPeak(0.09f, 0.11f), 1.0f, 0.02f);
    EXPECT_NEAR(windowPeak(0.35f, 0.45f), 0.5f, 0.02f);
    EXPECT_LT(std::fabs(clip.samples().back()), 1e-3f);
}

TEST(Synth, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    };
    // Sharps and flats of one key agree, and Cb4 is B3, below its own octave's C. The value -1 for
    // a missing result makes a refused name fail the comparison.
    for (Case c : {Case{"A4", 440}, Case{"A5", 880}, Case{"C4", 261.626f}, Case{"C#4", 277.183f}, Case{"Db4", 277.183f},
                   Case{"B3", 246.942f}, Case{"Cb4", 246.942f}, Case{"C-1", 8.176f}, Case{"G9", 12543.85f}})
        EXPECT_NEAR(Synth::noteFrequency(c.name).value_or(-1), c.hz, 0.01f) << c.name;
    // Refused are a missing octave, small letters, octaves outside -1 to 9 and anything left over
    // after the octave.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "A10", "A-2", "A4x", "#4", "-"})
        EXPECT_FALSE(Synth::noteFrequency(bad).has_value()) << bad;
}

TEST(Synth, NoiseIsReproducibleAndFollowsTheSeed) {
    VoiceParams v = flatVoice(Waveform::Noise, 22050, 0.1f);
    SoundParams p = oneVoice(v);
    // No seed is set, so the noise depends on the clip's name: same name, same samples.
    AudioClip a = Synth::render("hiss", p), b = Synth::render("hiss", p), other = Synth::render("fizz", p);
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NE(a.samples(), other.samples());
    p.seed = 42;
    // With a seed given the name no longer matters.
    EXPECT_EQ(Synth::render("hiss", p).samples(), Synth::render("fizz", p).samples());
    // At 22050 Hz it takes a new value every sample (white), so it turns upward about every fourth.
    EXPECT_GT(risingCrossings(a.samples(), 0, a.frameCount()), 1000);
    // Lower pitches hold each value longer.
    v.freq = v.freqEnd = 2205;
    // A tenth of the earlier pitch holds each value for 10 frames: 441 values in 0.1 s, of which
    // about every fourth turns upward, so near 110.
    AudioClip low = Synth::render("hiss", oneVoice(v));
    EXPECT_NEAR(risingCrossings(low.samples(), 0, low.frameCount()), 110, 30);
}

TEST(Synth, LowPassDarkensTheSound) {
    VoiceParams v = flatVoice(Waveform::Noise, 11025, 0.5f);
    AudioClip open = Synth::render("n", oneVoice(v));
    v.lowPass = 0.8f;
    // Uses the same name as the open version, so both start from the same noise and differ by the
    // filter alone.
    AudioClip dark = Synth::render("n", oneVoice(v));
    EXPECT_LT(risingCrossings(dark.samples(), 0, dark.frameCount()) * 5,
              risingCrossings(open.samples(), 0, open.frameCount()));
}

TEST(Synth, VibratoWobblesAroundThePitch) {
    VoiceParams v = flatVoice(Waveform::Sine, 1000, 1.0f);
    // At 5 Hz one wobble takes 8820 frames. The first 4410 are the sharp half and the next 4410
    // the flat half, and one second holds five whole cycles.
    v.vibratoRate = 5;
    v.vibratoDepth = 1;
    AudioClip clip = Synth::render("vib", oneVoice(v));
    // Over whole vibrato cycles the pitch averages out; each half cycle is sharp, then flat.
    EXPECT_NEAR(risingCrossings(clip.samples(), 0, 44100), 1000, 10);
    EXPECT_GT(risingCrossings(clip.samples(), 0, 4410) * 10, 1020);
    EXPECT_LT(risingCrossings(clip.samples(), 4410, 8820) * 10, 980);
}

TEST(Synth, LayersStartAtTheirDelayAndTheMixNeverClips) {
    SoundParams p;
    VoiceParams a = flatVoice(Waveform::Square, 100, 0.2f);
    VoiceParams b = a;
    b.delay = 0.3f;
    p.voices = {a, a, b};  // two full-scale squares on top of each other reach 2
    AudioClip clip = Synth::render("stack", p);
    // The last layer starts at 0.3 s and lasts 0.2 s, which sets the length of the clip.
    EXPECT_EQ(clip.frameCount(), static_cast<std::size_t>(0.5 * 44100));
    // The sum of 2 is brought down to exactly full scale.
    EXPECT_NEAR(clip.peak(), 1.0f, 1e-6f);
    // Silence between the layers.
    for (std::size_t i = 44100 * 21 / 100; i < 44100 * 29 / 100; ++i) ASSERT_EQ(clip.samples()[i], 0.0f) << i;
}

TEST(Synth, TracksPlayNotesAndRestsInTime) {
    SoundParams p;
    engine::TrackParams t;
    // Pitch and length are left at 0 here because the track's notes supply them.
    t.instrument = flatVoice(Waveform::Sine, 0, 0);
    t.bpm = 60;  // one second per beat
    t.gate = 1;
    t.notes = {{440, 1}, {0, 1}, {880, 0.5f}};
    t.repeat = 2;
    p.tracks.push_back(t);
    AudioClip clip = Synth::render("tune", p);
    // One pass is 1 + 1 + 0.5 beats at one second each; two passes make 5 s.
    EXPECT_EQ(clip.frameCount(), 5u * 44100);
    const auto& s = clip.samples();
    EXPECT_NEAR(risingCrossings(s, 0, 44100), 440, 2);
    EXPECT_EQ(risingCrossings(s, 44100 + 10, 2 * 44100), 0);
    // 880 Hz for half a second also gives 440 crossings.
    EXPECT_NEAR(risingCrossings(s, 2 * 44100, 2 * 44100 + 22050), 440, 2);
    EXPECT_NEAR(risingCrossings(s, 2 * 44100 + 22050, 3 * 44100 + 22050), 440, 2);  // the repeat
}

TEST(Synth, LoopWrapsItsTailsOntoTheStart) {
    SoundParams p;
    p.loop = true;
    engine::TrackParams t;
    t.instrument = flatVoice(Waveform::Sine, 0, 0);
    // A non-zero release gives the last note a tail that goes on after the sequence has ended.
    t.instrument.release = 0.25f;
    t.bpm = 120;
    t.gate = 1;
    t.notes = {{0, 1}, {440, 1}};  // rest, then a note whose release rings past the end
    p.tracks.push_back(t);
    AudioClip clip = Synth::render("loop", p);
    EXPECT_EQ(clip.frameCount(), 44100u);  // exactly the sequence: 2 beats at 120 bpm
    float head = 0;
    for (std::size_t i = 0; i < 4410; ++i) head = std::max(head, std::fabs(clip.samples()[i]));
    // The first beat is a rest, so sound in the first tenth of a second can come only from the
    // tail wrapped round from the end.
    EXPECT_GT(head, 0.3f);
    p.loop = false;
    // Without the loop the tail is kept at the end instead: 1 s of notes plus 0.25 s of release.
    EXPECT_EQ(Synth::render("once", p).frameCount(), static_cast<std::size_t>(1.25 * 44100));
}

}  // namespace
