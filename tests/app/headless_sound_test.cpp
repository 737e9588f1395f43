// A headless run moves its voices on without mixing a sample; the game must not be able to tell:
// the same scripted session, run once with samples mixed and once without, plays the same sounds
// at the same times and gets the same answer to every "is it playing" on every frame.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/tap_target.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/event_system.h"
#include "game/core/game_manager.h"
#include "game/scenes/scene_registry.h"

namespace {

using engine::NullAudioDevice;

struct SoundTrace {
    std::vector<std::string> played;  // one line per voice started
    std::vector<std::string> frames;  // per frame: every voice's state, every source's answers
    std::size_t voicesEnded = 0;      // voices that were heard and stopped during the run
};

// The title menu as `--headless --scene Menu` runs it: buttons tapped in quick succession, some
// while the last click still sounds, then the fight they lead to.
class ScriptedSession {
public:
    explicit ScriptedSession(NullAudioDevice::Samples samples) : previous_(engine::SettingsStore::install(&store_)) {
        engine::Physics2D::resetSettings();
        engine::Camera::setScreen(1280, 720);
        engine::Random::setSeed(11);
        engine::Engine::resetTime();
        eng_.addSystem(input_);
        eng_.addSystem(events_);
        eng_.addSystem(tweens_);
        auto device = std::make_unique<NullAudioDevice>(samples);
        device_ = device.get();
        audio_ = std::make_unique<engine::Audio>(std::move(device),
                                                 engine::ClipLibrary::fromFile(engine::ClipLibrary::defaultPath()));
        eng_.addSystem(*audio_);
        game::registerGameScenes(eng_.scenes());
        eng_.scenes().loadImmediately(eng_.scene(), "Menu");
    }
    ~ScriptedSession() {
        eng_.scene().clearAll();
        eng_.removeSystem(*audio_);
        game::Skirmish::GameManager::instance.reset();
        engine::SettingsStore::install(previous_);
        engine::Physics2D::resetSettings();
    }

    SoundTrace run(int frames) {
        SoundTrace trace;
        std::vector<bool> wasPlaying;
        for (int frame = 1; frame <= frames; ++frame) {
            struct Tap {
                int frame;
                const char* name;
            };
            // Today's reward pops up over the menu at a quarter second; it is closed once it stands.
            static constexpr Tap kTaps[] = {{10, "Button Player1"}, {40, "BtnCloseDaily"}, {50, "AiLevel"},
                                            {54, "AiLevel"},        {58, "AiLevel"},      {90, "Go"}};
            for (const Tap& t : kTaps) {
                if (t.frame == frame) tap(t.name);
                if (t.frame + 1 == frame) input_.injectTouch(kFinger, engine::TouchPhase::Ended, lastTap_);
            }
            eng_.headlessFrame();
            trace.frames.push_back(state(wasPlaying, trace.voicesEnded));
        }
        for (const engine::PlayRecord& r : device_->records()) {
            std::ostringstream line;
            line << r.clip << ' ' << r.volume << ' ' << r.muted << r.loop << r.oneShot << ' ' << r.time;
            trace.played.push_back(line.str());
        }
        return trace;
    }

private:
    static constexpr int kFinger = 9;

    // As --input's tap: a finger on the object's centre, lifted a frame later.
    void tap(const char* name) {
        const auto at = app::findTapTarget(eng_.scene(), name, "");
        ASSERT_TRUE(at) << name;
        lastTap_ = *at;
        input_.injectTouch(kFinger, engine::TouchPhase::Began, lastTap_);
    }

    // Voices are numbered from 1 in the order they start, and every start is recorded.
    std::string state(std::vector<bool>& wasPlaying, std::size_t& ended) {
        const engine::Mixer& mixer = audio_->mixer();
        std::ostringstream out;
        const auto voices = static_cast<engine::VoiceId>(device_->records().size());
        wasPlaying.resize(voices + 1u, false);
        for (engine::VoiceId id = 1; id <= voices; ++id) {
            const bool playing = mixer.isPlaying(id);
            if (wasPlaying[id] && !playing) ++ended;
            wasPlaying[id] = playing;
            out << playing << mixer.isPaused(id) << ':' << mixer.position(id) << ' ';
        }
        out << "| " << mixer.playingCount() << " |";
        for (engine::AudioSource* s : eng_.scene().findObjectsOfType<engine::AudioSource>(true))
            out << ' ' << s->gameObject().name() << '=' << s->isPlaying() << s->isPaused();
        return out.str();
    }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_;
    engine::Engine eng_;
    engine::InputSystem input_;
    engine::EventSystem events_;
    engine::TweenRunner tweens_;
    engine::PhysicsWorld world_{eng_};
    NullAudioDevice* device_ = nullptr;
    std::unique_ptr<engine::Audio> audio_;
    engine::Vec2 lastTap_;
};

TEST(HeadlessSound, SkippingTheSamplesChangesNothingTheGameCanHear) {
    constexpr int kFrames = 900;
    const SoundTrace mixed = ScriptedSession(NullAudioDevice::Samples::Mixed).run(kFrames);
    const SoundTrace skipped = ScriptedSession(NullAudioDevice::Samples::Skipped).run(kFrames);
    // The session made sounds, and some of them ran out during it.
    EXPECT_GE(mixed.played.size(), 5u);
    EXPECT_GE(mixed.voicesEnded, 3u);
    EXPECT_EQ(skipped.played, mixed.played);
    ASSERT_EQ(skipped.frames.size(), mixed.frames.size());
    for (std::size_t i = 0; i < mixed.frames.size(); ++i)
        ASSERT_EQ(skipped.frames[i], mixed.frames[i]) << "frame " << i + 1;
}

}  // namespace
