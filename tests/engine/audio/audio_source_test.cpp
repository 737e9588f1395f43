/*
 * Tests the audio source component against a real mixer and a device that plays nothing but
 * records each voice started and the loudest sample mixed. The fixture builds an engine, a
 * two-clip library and the audio system; each test then creates sources in the scene, changes them
 * through calls or plain fields, and steps headless frames. Starts are checked at once through the
 * device's records, while loudness can be checked only after a frame has been mixed. Both clips
 * hold a constant 0.5, so an expected peak is simply 0.5 times the volume.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::ClipLibrary;
using engine::NullAudioDevice;

// Collects the fields a component lists, and can write one back, as --set does.
class FieldProbe : public engine::Inspector {
public:
    std::map<std::string, std::string> seen;
    // A field is overwritten when its name equals setName, but only in the float and string
    // overloads; the others just record.
    std::string setName, setValue;

    void field(const char* n, int& v) override { seen[n] = std::to_string(v); }
    void field(const char* n, float& v) override {
        // The value is recorded before any write, so the map holds what the component had before
        // this inspection changed it.
        seen[n] = std::to_string(v);
        if (setName == n) v = std::stof(setValue);
    }
    void field(const char* n, bool& v) override { seen[n] = v ? "true" : "false"; }
    void field(const char* n, std::string& v) override {
        seen[n] = v;
        if (setName == n) v = setValue;
    }
    void field(const char* n, engine::Vec2&) override { seen[n] = "vec2"; }
    void field(const char* n, engine::Vec3&) override { seen[n] = "vec3"; }
    void field(const char* n, engine::Color&) override { seen[n] = "color"; }
    void reference(const char* n, const engine::Object*) override { seen[n] = "ref"; }
};

class AudioSourceTest : public ::testing::Test {
protected:
    // Samples are really mixed here because the tests read peaks. The raw device pointer is taken
    // before ownership moves into Audio, and is valid only as long as that Audio lives. At the
    // 44100 samples a second that make 2205 samples 50 ms, the music clip lasts one second.
    AudioSourceTest() {
        engine::Engine::resetTime();
        ClipLibrary lib;
        lib.add(AudioClip("music", std::vector<float>(44100, 0.5f)));
        lib.add(AudioClip("coin", std::vector<float>(2205, 0.5f)));  // 50 ms
        auto d = std::make_unique<NullAudioDevice>(NullAudioDevice::Samples::Mixed);
        device = d.get();
        audio = std::make_unique<Audio>(std::move(d), std::move(lib));
        eng.addSystem(*audio);
    }
    // The engine must let go of the system while it still exists. Members are destroyed after this
    // body, in reverse order, so the engine and its scene go before the audio their sources use.
    ~AudioSourceTest() override { eng.removeSystem(*audio); }

    // An object with a source, its fields set before it wakes, as a scene builder does.
    AudioSource& makeSource(const char* clip, bool playOnAwake, bool loop = false, float volume = 1) {
        // The source wakes when this scope closes on return, so a playOnAwake clip has already
        // started when the caller gets the reference.
        engine::Scene::BuildScope build(scene);
        auto& s = scene.createObject("speaker").addComponent<AudioSource>();
        s.clip = audio->clip(clip);
        s.playOnAwake = playOnAwake;
        s.loop = loop;
        s.volume = volume;
        return s;
    }

    // Declaration order matters: audio must outlive the engine, and scene is a reference into eng,
    // so it has to follow it.
    std::unique_ptr<Audio> audio;
    NullAudioDevice* device;
    engine::Engine eng;
    engine::Scene& scene = eng.scene();
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipOnEnable) {
    AudioSource& s = makeSource("music", true, true, 0.5f);
    ASSERT_EQ(device->records().size(), 1u);
    EXPECT_EQ(device->records()[0].clip, "music");
    EXPECT_TRUE(device->records()[0].loop);
    EXPECT_FLOAT_EQ(device->records()[0].volume, 0.5f);
    EXPECT_TRUE(s.isPlaying());
    // Twice the clip's one second, so a source that did not loop would have fallen silent.
    for (int i = 0; i < 120; ++i) eng.headlessFrame();  // two seconds: the loop goes on
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(device->peak(), 0.25f, 1e-5f);

    AudioSource& quiet = makeSource("music", false);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_EQ(device->records().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsScaleByTheSourceVolumeAndEndOnTime) {
    AudioSource& s = makeSource("music", false, false, 0.8f);
    s.playOneShot(audio->clip("coin"), 0.5f);
    ASSERT_NE(device->last(), nullptr);
    EXPECT_EQ(device->last()->clip, "coin");
    EXPECT_TRUE(device->last()->oneShot);
    // Source volume times the call's scale: 0.8 * 0.5 = 0.4. With samples of 0.5, the peak below
    // is 0.2.
    EXPECT_FLOAT_EQ(device->last()->volume, 0.4f);
    EXPECT_TRUE(s.isPlaying());  // a one-shot makes the source busy
    eng.headlessFrame();
    EXPECT_NEAR(device->peak(), 0.2f, 1e-5f);
    // With the frame above that makes four, about 67 ms at 60 frames a second, which outlasts the
    // 50 ms clip.
    for (int i = 0; i < 3; ++i) eng.headlessFrame();  // past 50 ms
    EXPECT_FALSE(s.isPlaying());
    s.playOneShot(nullptr);  // nothing to play: skipped
    EXPECT_EQ(device->records().size(), 1u);
}

TEST_F(AudioSourceTest, VolumeAndMuteWrittenAsFieldsReachTheMixerWithinTheFrame) {
    AudioSource& s = makeSource("music", true, true);
    eng.headlessFrame();
    EXPECT_NEAR(device->peak(), 0.5f, 1e-5f);

    // A volume follower writes the field every frame.
    s.volume = 0.2f;
    eng.headlessFrame();  // late update hands it over; the frame's end mixes the ramp
    // The peak is the highest since its last reset, so the frame that ramps down from 0.5 must be
    // dropped before the new level, 0.5 * 0.2 = 0.1, can be seen.
    device->resetPeak();
    eng.headlessFrame();
    EXPECT_NEAR(device->peak(), 0.1f, 1e-5f);

    s.mute = true;
    eng.headlessFrame();
    device->resetPeak();
    eng.headlessFrame();
    EXPECT_EQ(device->peak(), 0.0f);
    EXPECT_TRUE(s.isPlaying());  // muted, not stopped

    s.mute = false;
    eng.headlessFrame();
    device->resetPeak();
    eng.headlessFrame();
    // Muting left the volume field alone, so the sound returns at 0.1.
    EXPECT_NEAR(device->peak(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, StopPauseAndReplay) {
    AudioSource& s = makeSource("music", true, true);
    // With a one-shot sounding beside the clip, isPlaying turns false below only if pausing holds
    // both voices.
    s.playOneShot(audio->clip("coin"));
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.isPaused());
    eng.headlessFrame();
    device->resetPeak();
    eng.headlessFrame();
    EXPECT_EQ(device->peak(), 0.0f);
    s.play();
    s.play();  // restarts rather than doubling
    eng.headlessFrame();
    EXPECT_NEAR(device->peak(), 0.5f, 1e-5f);
    // The count settles it: the second play replaced the first voice, and the stopped music and
    // coin are gone too.
    EXPECT_EQ(audio->mixer().playingCount(), 1);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingReplaysWithPlayOnAwake) {
    AudioSource& s = makeSource("music", true, true);
    auto& go = s.gameObject();
    go.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();  // an inactive source does not play
    EXPECT_FALSE(s.isPlaying());
    // The refused play left no record either, so the one start counted is the first awakening.
    EXPECT_EQ(device->count("music"), 1u);
    go.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(device->count("music"), 2u);
    scene.destroy(go);
    eng.headlessFrame();
    // The clip loops and would not end by itself, so a count of zero shows that destroying the
    // object stopped its voice.
    EXPECT_EQ(audio->mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, WithoutAudioItStaysSilent) {
    audio->mixer().stopAll();
    eng.removeSystem(*audio);
    const AudioClip* clip = audio->clip("music");
    // The library's clip goes away with the Audio, so the source is given a copy that outlives it.
    AudioClip keep = *clip;
    audio.reset();
    AudioSource& s = scene.createObject("lonely").addComponent<AudioSource>();
    s.clip = &keep;
    s.play();
    s.playOneShot(&keep);
    EXPECT_FALSE(s.isPlaying());
    eng.headlessFrame();
    // The source points at the local copy, so it is destroyed before that copy goes out of scope.
    scene.destroy(s.gameObject());
    eng.headlessFrame();
    // Re-create so the fixture can tear down.
    audio = std::make_unique<Audio>(std::make_unique<NullAudioDevice>(), ClipLibrary{});
    // The fixture's destructor dereferences audio to remove it, so a registered system must be in
    // place again.
    eng.addSystem(*audio);
}

TEST_F(AudioSourceTest, FieldsAreInspectableAndTheClipIsSetByName) {
    AudioSource& s = makeSource("music", false, false, 0.7f);
    FieldProbe probe;
    s.inspect(probe);
    EXPECT_EQ(probe.seen["clip"], "music");
    // Both sides go through std::to_string, so the same six-decimal rounding applies to each.
    EXPECT_EQ(probe.seen["volume"], std::to_string(0.7f));
    EXPECT_EQ(probe.seen["mute"], "false");
    EXPECT_EQ(probe.seen["loop"], "false");
    EXPECT_EQ(probe.seen["playOnAwake"], "false");
    EXPECT_EQ(probe.seen["isPlaying"], "false");
    EXPECT_EQ(AudioSource::kTypeName, std::string("AudioSource"));

    probe.setName = "clip";
    probe.setValue = "coin";
    s.inspect(probe);
    // Writing the name looks the clip up in the library, giving the same pointer the library hands
    // out.
    EXPECT_EQ(s.clip, audio->clip("coin"));
    probe.setValue = "no such clip";
    s.inspect(probe);
    // An unknown name clears the clip instead of leaving the coin in place.
    EXPECT_EQ(s.clip, nullptr);
}

}  // namespace
