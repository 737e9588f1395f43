#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

// Plays the mix through SDL (float stereo at 44100 Hz; SDL converts to whatever the card takes).
// With no sound card SDL fails to open: the device then falls back to SDL's "dummy" driver, which
// consumes sound at the real-time rate without output.
class SdlAudioDevice : public AudioDevice {
public:
    // Throws std::runtime_error when not even the dummy driver opens.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void start(Mixer& mixer) override;
    void stop() override;
    std::string name() const override;
    int sampleRate() const override { return rate_; }

    // Frames SDL has pulled so far (read from the game thread; tells that sound flows).
    std::uint64_t framesPulled() const;
    bool usesDummyDriver() const { return dummy_; }

private:
    static void callback(void* self, std::uint8_t* stream, int len);
    bool open();

    std::uint32_t device_ = 0;
    int rate_ = 44100;
    int channels_ = 2;
    bool dummy_ = false;
    bool ownsSubsystem_ = false;  // we initialised SDL's audio subsystem
    bool initedDummy_ = false;    // we started the dummy driver ourselves
    std::string driver_;
    Mixer* mixer_ = nullptr;  // read by the callback only while the device runs
    struct Counter;
    std::unique_ptr<Counter> pulled_;
};

}  // namespace engine
