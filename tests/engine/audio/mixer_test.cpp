/*
 * Feeds clips of known, mostly constant samples to a Mixer and compares the mixed frames with
 * levels worked out by hand. Game-side calls (play, stop, pause, mute, volume) change voices and
 * sources, and a following mix() carries the change into the samples, often as a short ramp. Many
 * tests therefore render a buffer to let a ramp settle before they measure. The last two tests run
 * the mixer from two threads, and compare mix() with advance(), which moves voices on without
 * producing samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "engine/audio/mixer.h"

namespace {

using engine::AudioClip;
using engine::Mixer;

// A constant clip makes the expected output a plain product of volumes, the same at every frame
// the voice plays.
AudioClip constant(float value, std::size_t frames, const char* name = "dc") {
    return AudioClip(name, std::vector<float>(frames, value));
}

class MixerTest : public ::testing::Test {
protected:
    // Mixes `frames` mono frames and returns them.
    std::vector<float> render(int frames) {
        // The buffer starts at -9, a level outside the output range, so a frame that mix() left
        // unwritten would show up in the checks.
        std::vector<float> out(static_cast<std::size_t>(frames), -9.0f);
        mixer.mix(out.data(), frames, 1);
        return out;
    }
    // Returns the last frame, where a volume ramp that began with this buffer has had time to
    // settle.
    float level(int frames = 256) { return render(frames).back(); }

    Mixer mixer;
    // One second of sound, longer than these tests usually render, so a voice goes quiet because
    // of a command and not because its clip ran out.
    AudioClip half = constant(0.5f, 44100);
};

TEST_F(MixerTest, SilenceWithoutVoices) {
    auto out = render(700);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(MixerTest, LevelIsScaleTimesSourceVolumeTimesMaster) {
    struct Case {
        float scale, sourceVolume, master, expected;
    };
    // The clip itself is at 0.5, so the fourth case gives 0.5 * 0.5 * 0.5 * 0.8 = 0.1. The last
    // case has scale 0 and must still be a valid play.
    for (Case c : {Case{1, 1, 1, 0.5f}, Case{0.5f, 1, 1, 0.25f}, Case{1, 0.4f, 1, 0.2f}, Case{0.5f, 0.5f, 0.8f, 0.1f},
                   Case{0, 1, 1, 0}}) {
        Mixer m;
        m.setMasterVolume(c.master);
        const auto src = m.createSource(c.sourceVolume);
        m.play(half, src, c.scale);
        float out[64];
        m.mix(out, 64, 1);
        // The very first frame is already at the full level: a new voice does not fade in.
        EXPECT_NEAR(out[0], c.expected, 1e-6f);
        EXPECT_NEAR(out[63], c.expected, 1e-6f);
    }
}

TEST_F(MixerTest, OneShotsOnASourceAddUpAndFollowItsVolume) {
    const auto src = mixer.createSource(0.5f);
    mixer.play(half, src, 1.0f);
    mixer.play(half, src, 0.4f);  // a one-shot at 40 %
    EXPECT_NEAR(level(), 0.5f * 0.5f * 1.4f, 1e-6f);
    mixer.setSourceVolume(src, 1.0f);
    // The level goes from 0.35 to 0.7 in 256 steps, so the first frame is only about 0.0014 above
    // the old level. A jump here would be heard as a click.
    auto ramp = render(256);  // the change is ramped over one buffer, then holds
    EXPECT_GT(ramp.front(), 0.35f);
    EXPECT_LT(ramp.front(), 0.36f);
    EXPECT_NEAR(ramp.back(), 0.7f, 1e-5f);
    EXPECT_NEAR(level(), 0.7f, 1e-6f);
    EXPECT_EQ(mixer.sourceVolume(src), 1.0f);
}

TEST_F(MixerTest, MuteSilencesTheSourceButItKeepsPlaying) {
    const auto a = mixer.createSource();
    const auto b = mixer.createSource();
    const auto va = mixer.play(half, a);
    mixer.play(half, b, 0.2f);
    mixer.setSourceMute(a, true);
    // Gives the mute's fade time to finish before the level is measured.
    render(512);
    EXPECT_NEAR(level(), 0.1f, 1e-6f);  // only b
    EXPECT_TRUE(mixer.isPlaying(va));
    EXPECT_TRUE(mixer.isSourcePlaying(a));
    EXPECT_TRUE(mixer.sourceMuted(a));
    const auto posMuted = mixer.position(va);
    mixer.setSourceMute(a, false);
    render(512);
    // Both voices again: 0.5 from a plus 0.5 * 0.2 from b.
    EXPECT_NEAR(level(), 0.6f, 1e-6f);
    EXPECT_GT(mixer.position(va), posMuted);  // it went on while muted
    // A voice started on a muted source is silent from its first sample.
    Mixer m;
    // The second argument creates the source muted, so there is no earlier level to fade from.
    const auto s = m.createSource(1.0f, true);
    m.play(half, s);
    float out[8];
    m.mix(out, 8, 1);
    EXPECT_EQ(out[0], 0.0f);
}

TEST_F(MixerTest, OneShotEndsAfterItsLengthAndLoopsWrap) {
    AudioClip shortClip = constant(0.5f, 1000);
    const auto once = mixer.play(shortClip);
    std::vector<float> ramp(1000);
    for (int i = 0; i < 1000; ++i) ramp[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
    AudioClip saw("saw", ramp);
    const auto looped = mixer.play(saw, 0, 1.0f, true);
    // Covers two and a half passes of the 1000-frame loop in one buffer, so both the one-shot's
    // end and the wraps fall inside it.
    auto out = render(2500);
    // 0.5 + 0.999 goes through the soft knee: close to, never past, full scale.
    EXPECT_GT(out[999], 0.99f);
    EXPECT_LE(out[999], 1.0f);
    // At frame 300 the one-shot adds 0.5 and the saw 300/1000, together 0.8.
    EXPECT_NEAR(out[300], 0.8f, 1e-6f);  // below the knee the sum is exact
    EXPECT_NEAR(out[1000], 0.0f, 1e-6f);  // one-shot over, loop back at its start
    EXPECT_NEAR(out[1500], 0.5f, 1e-6f);
    EXPECT_NEAR(out[2000], 0.0f, 1e-6f);
    EXPECT_FALSE(mixer.isPlaying(once));
    EXPECT_TRUE(mixer.isPlaying(looped));
    // 2500 frames less two passes of 1000 leave the loop at frame 500.
    EXPECT_EQ(mixer.position(looped), 500u);
    EXPECT_EQ(mixer.playingCount(), 1);
    // A loop switched off ends at the end of its pass.
    mixer.setLoop(looped, false);
    // 500 frames are left of the current pass, so 600 are enough to end the voice.
    render(600);
    EXPECT_FALSE(mixer.isPlaying(looped));
}

TEST_F(MixerTest, StopFadesOutWithinOneBufferAndPauseHolds) {
    const auto v = mixer.play(half);
    render(100);
    mixer.stop(v);
    EXPECT_FALSE(mixer.isPlaying(v));  // at once for the game
    // The voice still sounds for a moment after stop(): it starts near its old 0.5 and falls to
    // almost nothing within these 200 frames.
    auto fade = render(200);
    EXPECT_GT(fade.front(), 0.45f);
    EXPECT_LT(fade.back(), 0.01f);
    EXPECT_EQ(level(), 0.0f);

    const auto p = mixer.play(half);
    render(300);
    mixer.setPaused(p, true);
    EXPECT_TRUE(mixer.isPaused(p));
    EXPECT_FALSE(mixer.isPlaying(p));
    render(1000);
    EXPECT_EQ(level(), 0.0f);
    // The pause holds the position at the 300 frames played before it; the fade to silence does
    // not use up any of the clip.
    EXPECT_EQ(mixer.position(p), 300u);
    mixer.setPaused(p, false);
    EXPECT_NEAR(level(100), 0.5f, 1e-6f);
    // Resuming picks up at frame 300 and adds the 100 just rendered, so nothing is skipped or
    // repeated.
    EXPECT_EQ(mixer.position(p), 400u);
}

TEST_F(MixerTest, SourceWideStopPauseAndDestroy) {
    const auto a = mixer.createSource();
    const auto b = mixer.createSource();
    mixer.play(half, a);
    mixer.play(half, a, 0.5f);
    const auto vb = mixer.play(half, b);
    mixer.setSourcePaused(a, true);
    EXPECT_FALSE(mixer.isSourcePlaying(a));
    EXPECT_TRUE(mixer.isSourcePaused(a));
    mixer.setSourcePaused(a, false);
    EXPECT_TRUE(mixer.isSourcePlaying(a));
    // Stops both voices on a, while the voice on b is left alone.
    mixer.stopSource(a);
    EXPECT_FALSE(mixer.isSourcePlaying(a));
    EXPECT_TRUE(mixer.isPlaying(vb));
    // Destroying a source also ends the voices on it.
    mixer.destroySource(b);
    EXPECT_FALSE(mixer.isPlaying(vb));
    EXPECT_FALSE(mixer.hasSource(b));
    EXPECT_EQ(mixer.play(half, b), 0u);  // a dead source plays nothing
    // A clip with no samples gets no voice either; id 0 stands for no voice.
    EXPECT_EQ(mixer.play(AudioClip("empty", {})), 0u);
    render(512);
    EXPECT_EQ(level(), 0.0f);
}

TEST_F(MixerTest, FullTableCutsTheOldestOneShotNotTheMusic) {
    // The music is the oldest voice of all, so cutting purely by age would hit it first. Being a
    // loop is what spares it.
    const auto music = mixer.play(half, 0, 0.01f, true);
    std::vector<engine::VoiceId> shots;
    // One slot is already taken by the music, so these one-shots fill the table exactly.
    for (int i = 0; i < Mixer::kMaxVoices - 1; ++i) shots.push_back(mixer.play(half, 0, 0.01f));
    EXPECT_EQ(mixer.playingCount(), Mixer::kMaxVoices);
    const auto extra = mixer.play(half, 0, 0.01f);
    EXPECT_NE(extra, 0u);
    EXPECT_TRUE(mixer.isPlaying(extra));
    EXPECT_TRUE(mixer.isPlaying(music));
    // The new voice took the slot of the first one-shot; the second one is untouched and the count
    // stays at the maximum.
    EXPECT_FALSE(mixer.isPlaying(shots.front()));
    EXPECT_TRUE(mixer.isPlaying(shots[1]));
    EXPECT_EQ(mixer.playingCount(), Mixer::kMaxVoices);
}

TEST_F(MixerTest, ChannelsAndInt16) {
    mixer.play(half, 0, 0.5f);
    float stereo[20];
    mixer.mix(stereo, 10, 2);
    // A mono voice goes to both channels at the same level, 0.5 * 0.5.
    for (float v : stereo) EXPECT_NEAR(v, 0.25f, 1e-6f);
    std::int16_t pcm[10];
    mixer.mixInt16(pcm, 5, 2);
    // A quarter of full scale: 0.25 * 32768 = 8192.
    for (auto v : pcm) EXPECT_EQ(v, 8192);
    // Loud sums stay within full scale.
    for (int i = 0; i < 10; ++i) mixer.play(half);
    mixer.mixInt16(pcm, 5, 2);
    for (auto v : pcm) {
        // Eleven voices add up to 5.25, far past full scale. The result must be held just under
        // the limit, without wrapping round to negative values.
        EXPECT_GT(v, 30000);
        EXPECT_LE(v, 32767);
    }
}

// The game thread starts and stops voices while another thread mixes, as with SDL's callback.
TEST_F(MixerTest, GameThreadAndDeviceThreadShareTheVoicesSafely) {
    AudioClip blip = constant(0.1f, 300);
    std::atomic<bool> done{false};
    std::atomic<long> mixed{0};
    std::thread device([&] {
        std::vector<float> buf(2 * 256);
        while (!done.load()) {
            // Mixes without a pause between buffers, so mixing and the commands below overlap as
            // often as possible.
            mixer.mix(buf.data(), 256, 2);
            mixed += 256;
        }
    });
    const auto src = mixer.createSource();
    for (int i = 0; i < 20000; ++i) {
        // Every seventh voice loops and would go on for ever if left alone; the others end after
        // 300 frames or when they are stopped.
        const auto v = mixer.play(blip, src, 0.5f, i % 7 == 0);
        if (i % 3 == 0) mixer.stop(v);
        if (i % 11 == 0) mixer.setSourceVolume(src, static_cast<float>(i % 5) / 4.0f);
        // The answer depends on timing and is not checked; the call is there to put a query in the
        // race too.
        mixer.isSourcePlaying(src);
    }
    mixer.stopAll();
    // Every voice ends once the device has mixed past the fade.
    const long target = mixed.load() + 4096;
    while (mixed.load() < target) std::this_thread::yield();
    // The flag is set only after the wait, because the fades need the device thread to keep
    // mixing. After the join this thread has the mixer to itself.
    done = true;
    device.join();
    EXPECT_EQ(mixer.playingCount(), 0);
    EXPECT_EQ(level(), 0.0f);
}

// Every kind of command on a timeline of uneven buffers: a mixer that only moves its voices on
// must answer every question about them as one that mixes does, frame for frame.
TEST(MixerAdvance, VoicesMoveOnAsMixingMovesThem) {
    // The lengths of 1000 and 900 frames do not fit the buffer sizes below, so ends and wraps fall
    // inside buffers.
    const AudioClip once = constant(0.5f, 1000, "once"), loop = constant(0.25f, 900, "loop"),
                    music = constant(0.1f, 44100, "music");
    Mixer mixed, advanced;
    const engine::SourceId src = mixed.createSource(0.8f);
    // Both mixers must hand out the same ids, since one id is used to address both.
    ASSERT_EQ(advanced.createSource(0.8f), src);
    std::vector<engine::VoiceId> ids;
    auto both = [&](const std::function<void(Mixer&)>& command) {
        command(mixed);
        command(advanced);
    };
    // Starts the voice in both mixers and notes its id, so later steps can refer to it by order of
    // play. A fatal assertion leaves just this lambda, which for that reason must return nothing.
    auto play = [&](const AudioClip& clip, engine::SourceId source, float scale, bool looped) {
        const engine::VoiceId id = mixed.play(clip, source, scale, looped);
        ASSERT_EQ(advanced.play(clip, source, scale, looped), id);
        ids.push_back(id);
    };
    struct Step {
        int frames;
        std::function<void()> command;
    };
    // Each step runs its command first and then moves both mixers on by its frames. The first step
    // fills ids 0 to 2 (one-shot, loop, music), the second adds 3 and the fifth adds 4, so
    // inserting a play shifts the indices used later. The step of 0 frames checks that a command
    // may be followed by an empty buffer.
    const Step timeline[] = {
        {735, [&] { play(once, 0, 1, false), play(loop, 0, 1, true), play(music, src, 0.5f, false); }},
        {735, [&] { both([&](Mixer& m) { m.setPaused(ids[2], true); }), play(once, 0, 0.5f, false); }},
        {736, [&] { both([&](Mixer& m) { m.stop(ids[3]); }); }},
        {1, [&] { both([&](Mixer& m) { m.setLoop(ids[1], false), m.setPaused(ids[2], false); }); }},
        {511, [&] { play(loop, src, 1, true), both([&](Mixer& m) { m.setSourcePaused(src, true); }); }},
        {513, [&] { both([&](Mixer& m) { m.setSourcePaused(src, false), m.setMasterVolume(0.5f); }); }},
        {11025, [&] { both([&](Mixer& m) { m.setScale(ids[4], 0.1f), m.setSourceMute(src, true); }); }},
        {0, [&] { both([&](Mixer& m) { m.stopSource(src); }); }},
        {735, [&] {
             // Asks for six voices more than the table holds, so both mixers have to cut voices
             // and must choose the same ones.
             for (int i = 0; i < Mixer::kMaxVoices + 6; ++i) play(i % 9 == 0 ? loop : once, 0, 0.01f, i % 9 == 0);
         }},
        {735, [&] { both([&](Mixer& m) { m.stopAll(); }); }},
        {735, [] {}},
    };
    // Must hold the longest step, 11025 mono frames.
    std::vector<float> buffer(16384);
    std::vector<std::size_t> loopPositions;
    for (std::size_t step = 0; step < std::size(timeline); ++step) {
        timeline[step].command();
        mixed.mix(buffer.data(), timeline[step].frames, 1);
        advanced.advance(timeline[step].frames);
        for (engine::VoiceId id : ids) {
            EXPECT_EQ(advanced.isPlaying(id), mixed.isPlaying(id)) << "step " << step << " voice " << id;
            EXPECT_EQ(advanced.isPaused(id), mixed.isPaused(id)) << "step " << step << " voice " << id;
            EXPECT_EQ(advanced.position(id), mixed.position(id)) << "step " << step << " voice " << id;
        }
        EXPECT_EQ(advanced.playingCount(), mixed.playingCount()) << "step " << step;
        EXPECT_EQ(advanced.isSourcePlaying(src), mixed.isSourcePlaying(src)) << "step " << step;
        EXPECT_EQ(advanced.isSourcePaused(src), mixed.isSourcePaused(src)) << "step " << step;
        loopPositions.push_back(mixed.position(ids[1]));
    }
    // The timeline went through the cases it is meant to: the one-shot ended inside a buffer, the
    // loop wrapped, and in the end everything has stopped.
    EXPECT_FALSE(mixed.isPlaying(ids[0]));
    // After 735 frames the loop stands at 735; after 1470 it has wrapped once and stands at 1470 -
    // 900 = 570.
    EXPECT_LT(loopPositions[1], loopPositions[0]);
    EXPECT_EQ(mixed.playingCount(), 0);
}

}  // namespace
