/*
 * Checks the audio facade on a null device, so no sound card is needed. The device keeps a record
 * of each play, and the tests read those records back after moving time on with update() in chosen
 * steps. One test starts by expecting no current Audio, so an instance must not outlive its own
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/synth.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::ClipLibrary;
using engine::NullAudioDevice;

// Builds a fresh library per call, because each Audio takes over its own. At 44100 samples per
// second the music lasts a full second, ten times the beep.
ClipLibrary twoClips() {
    ClipLibrary lib;
    lib.add(AudioClip("beep", std::vector<float>(4410, 0.5f)));  // 0.1 s
    lib.add(AudioClip("music", std::vector<float>(44100, 0.25f)));
    return lib;
}

struct AudioFixture : ::testing::Test {
    AudioFixture() {
        // The raw pointer is taken before the device moves into Audio, and is valid as long as
        // audio lives.
        auto d = std::make_unique<NullAudioDevice>(NullAudioDevice::Samples::Mixed);
        device = d.get();
        audio = std::make_unique<Audio>(std::move(d), twoClips());
    }
    NullAudioDevice* device;
    std::unique_ptr<Audio> audio;
};

TEST_F(AudioFixture, NullDeviceRecordsWhatPlayedWithVolumeLoopAndTime) {
    ASSERT_EQ(Audio::current(), audio.get());
    auto& mixer = audio->mixer();
    const auto src = mixer.createSource(0.5f);
    audio->update(1.5);
    audio->play(*audio->clip("music"), src, 1.0f, true, false);
    audio->update(0.25);
    EXPECT_TRUE(audio->playOneShot("beep", 0.8f));
    EXPECT_FALSE(audio->playOneShot("nothing"));
    mixer.setSourceMute(src, true);
    audio->play(*audio->clip("beep"), src, 0.5f, false, true);

    const auto& r = device->records();
    // Three plays succeeded; the unknown name returned false and left no record.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].clip, "music");
    EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
    EXPECT_TRUE(r[0].loop);
    EXPECT_FALSE(r[0].oneShot);
    EXPECT_DOUBLE_EQ(r[0].time, 1.5);
    EXPECT_EQ(r[1].clip, "beep");
    EXPECT_FLOAT_EQ(r[1].volume, 0.8f);
    EXPECT_FALSE(r[1].loop);
    EXPECT_TRUE(r[1].oneShot);
    EXPECT_DOUBLE_EQ(r[1].time, 1.75);
    EXPECT_TRUE(r[2].muted);
    // Muting is recorded apart from the volume: 0.5 for the play times 0.5 for the source still
    // gives 0.25.
    EXPECT_FLOAT_EQ(r[2].volume, 0.25f);
    EXPECT_EQ(device->count("beep"), 2u);
    EXPECT_EQ(device->last()->clip, "beep");
    device->clear();
    EXPECT_TRUE(device->records().empty());
}

// Mixed or not, voices end on the same frame; only a mixing device hears anything.
TEST(NullAudioDevice, MovesVoicesOnInStepWithTheFramesWithOrWithoutSamples) {
    for (auto samples : {NullAudioDevice::Samples::Mixed, NullAudioDevice::Samples::Skipped}) {
        const bool mixed = samples == NullAudioDevice::Samples::Mixed;
        auto d = std::make_unique<NullAudioDevice>(samples);
        NullAudioDevice* device = d.get();
        Audio audio(std::move(d), twoClips());
        const auto v = audio.play(*audio.clip("beep"), 0, 1.0f, false, true);
        // The beep lasts 0.1 s, six frames at 60 Hz: it ends on the sixth.
        for (int i = 0; i < 5; ++i) audio.update(1.0 / 60);
        EXPECT_TRUE(audio.mixer().isPlaying(v)) << mixed;
        EXPECT_NEAR(device->peak(), mixed ? 0.5f : 0.0f, 1e-6f);
        audio.update(1.0 / 60);
        EXPECT_FALSE(audio.mixer().isPlaying(v)) << mixed;
        // One update of 1/60 s is 735 frames at 44100 Hz, so six make 4410, the beep's exact
        // length. The tolerance is one frame.
        EXPECT_NEAR(device->renderedSeconds(), 0.1, 1.0 / 44100) << mixed;
        EXPECT_NEAR(audio.time(), 0.1, 1e-12) << mixed;

        // Silence is measurable too.
        device->resetPeak();
        // The peak is reset first, or the beep's 0.5 could hide the silence of this update.
        audio.update(0.1);
        EXPECT_EQ(device->peak(), 0.0f) << mixed;
    }
}

TEST_F(AudioFixture, RecordsStayBoundedInLongRuns) {
    const AudioClip& beep = *audio->clip("beep");
    for (std::size_t i = 0; i < NullAudioDevice::kMaxRecords + 10; ++i) audio->play(beep, 0, 1, false, true);
    EXPECT_LE(device->records().size(), NullAudioDevice::kMaxRecords);
    // Ten plays past the limit may drop old records in bulk, but at least half the limit must
    // remain.
    EXPECT_GE(device->records().size(), NullAudioDevice::kMaxRecords / 2);
    EXPECT_EQ(device->records().capacity(), NullAudioDevice::kMaxRecords);
}

TEST(Audio, CurrentFollowsCreationAndDestruction) {
    EXPECT_EQ(Audio::current(), nullptr);
    EXPECT_EQ(Audio::find("beep"), nullptr);
    {
        Audio first(std::make_unique<NullAudioDevice>(), twoClips());
        EXPECT_EQ(Audio::current(), &first);
        Audio second(nullptr, ClipLibrary{});  // no device: a null one is used
        // A second instance does not take over while the first is current; it needs makeCurrent().
        EXPECT_EQ(Audio::current(), &first);
        EXPECT_EQ(second.device().name(), "null");
        EXPECT_NE(first.serial(), second.serial());
        EXPECT_EQ(Audio::find("beep"), first.clip("beep"));
        second.makeCurrent();
        // The static find() searches the current instance's library, and the one in second is
        // empty.
        EXPECT_EQ(Audio::find("beep"), nullptr);
        first.makeCurrent();
    }
    EXPECT_EQ(Audio::current(), nullptr);
}

TEST(Audio, HeadlessGetsTheDeterministicNullDeviceWhichMixesNothing) {
    const auto device = Audio::openDevice(true);
    EXPECT_EQ(device->name(), "null");
    const auto* null = dynamic_cast<const NullAudioDevice*>(device.get());
    ASSERT_NE(null, nullptr);
    EXPECT_FALSE(null->mixesSamples());
}

}  // namespace
