#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/audio/mixer.h"
#include "engine/audio/sdl_audio_device.h"

namespace {

// Runs under SDL's dummy driver (ctest sets SDL_AUDIODRIVER=dummy; on a machine without a sound
// card the device falls back to it by itself).
TEST(SdlAudioDevice, OpensAndPullsFromTheMixer) {
    engine::Mixer mixer;
    engine::AudioClip tone("tone", std::vector<float>(44100, 0.25f));
    {
        engine::SdlAudioDevice device;
        EXPECT_EQ(device.sampleRate(), 44100);
        EXPECT_EQ(device.name().rfind("sdl ", 0), 0u);
        const auto voice = mixer.play(tone);
        device.start(mixer);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (device.framesPulled() < 2048 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(device.framesPulled(), 2048u);
        device.stop();
        EXPECT_GT(mixer.position(voice), 0u);
        // Stopped: the callback no longer reaches the mixer, which may now go away.
        const auto pos = mixer.position(voice);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(mixer.position(voice), pos);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // it cleans up the subsystem it started
}

}  // namespace
