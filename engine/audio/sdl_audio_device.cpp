/*
 * Opens an SDL output that asks for samples through a callback on SDL's audio thread. start()
 * hands over the mixer and unpauses; stop() pauses and takes the mixer back. The mixer pointer
 * changes only under SDL's device lock, which keeps the callback out, while the frame count is
 * atomic so it can be read without that lock.
 */
#include "engine/audio/sdl_audio_device.h"

#include <atomic>
#include <cstring>
#include <stdexcept>

#include <SDL.h>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace engine {

struct SdlAudioDevice::Counter {
    // Relaxed access is enough, since the number guards no other data.
    std::atomic<std::uint64_t> frames{0};
};

SdlAudioDevice::SdlAudioDevice() : pulled_(std::make_unique<Counter>()) {
    // If the program has already started SDL audio, ownsSubsystem_ stays false and the destructor
    // leaves that subsystem running.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            ownsSubsystem_ = true;
        } else {
            Log::write(std::string("Audio: ") + SDL_GetError() + "; using the dummy driver");
            if (SDL_AudioInit("dummy") != 0)
                throw std::runtime_error(std::string("cannot start audio: ") + SDL_GetError());
            initedDummy_ = true;
            dummy_ = true;
        }
    }
    if (open()) return;
    // When the dummy driver itself failed to open there is nothing left to fall back to.
    if (!dummy_) {
        Log::write(std::string("Audio: cannot open a device (") + SDL_GetError() + "); using the dummy driver");
        // The current driver has to be shut down before SDL can start another by name.
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") == 0) {
            initedDummy_ = true;
            dummy_ = true;
            if (open()) return;
        }
    }
    throw std::runtime_error(std::string("cannot open audio: ") + SDL_GetError());
}

bool SdlAudioDevice::open() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for hits to feel immediate
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the card's own format, so the callback always gets ours.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    rate_ = have.freq;
    channels_ = have.channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "unknown";
    // Taken from the driver really in use, so a dummy driver selected outside this class is
    // noticed too.
    dummy_ = driver_ == "dummy";
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Detaches the mixer before the device closes.
    stop();
    if (device_) SDL_CloseAudioDevice(device_);
    // The subsystem's own quit also shuts a driver we swapped in; a bare dummy start needs its own.
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    else if (initedDummy_) SDL_AudioQuit();
}

void SdlAudioDevice::start(Mixer& mixer) {
    SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(device_);
    // SDL opens devices paused, so callbacks begin only here, once the mixer is set.
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::stop() {
    if (!device_) return;
    SDL_PauseAudioDevice(device_, 1);
    // Waits for a running callback, so the mixer may go away after this.
    SDL_LockAudioDevice(device_);
    mixer_ = nullptr;
    SDL_UnlockAudioDevice(device_);
}

std::string SdlAudioDevice::name() const { return "sdl " + driver_; }

std::uint64_t SdlAudioDevice::framesPulled() const { return pulled_->frames.load(std::memory_order_relaxed); }

void SdlAudioDevice::callback(void* userdata, std::uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    // The length is in bytes: 8192 bytes of stereo floats are 8192 / (4 × 2) = 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * self->channels_);
    // Without a mixer the buffer must still be filled, here with silence, because SDL plays
    // whatever it holds.
    if (self->mixer_) self->mixer_->mix(reinterpret_cast<float*>(stream), frames, self->channels_);
    else std::memset(stream, 0, static_cast<std::size_t>(len));
    // Silent frames are counted as well.
    self->pulled_->frames.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace engine
