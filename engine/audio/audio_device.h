#pragma once
#include <string>
#include <string_view>

namespace engine {

class Mixer;

// What the game started, as the null device records it.
struct PlayRecord {
    std::string_view clip;  // the clip's name (clips outlive the device's use of them)
    float volume = 1;       // the voice's scale × its source's volume at the start
    bool muted = false;     // its source was muted at the start (it plays silently)
    bool loop = false;
    bool oneShot = false;   // started by playOneShot rather than play
    double time = 0;        // audio clock (real seconds since the Audio started) at the start
};

// Where the mix goes. A device pulls sound from the mixer between start and stop.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void start(Mixer& mixer) = 0;
    virtual void stop() = 0;
    // Called by Audio::update once per frame with the real time elapsed. Devices with their own
    // thread ignore it; the null device moves the voices on by that much here, so voices end on
    // time and a headless run stays deterministic.
    virtual void advance(double /*seconds*/) {}
    // Told of every voice the game starts.
    virtual void played(const PlayRecord& /*record*/) {}
    // "null", "sdl pulseaudio", "sdl dummy", ...
    virtual std::string name() const = 0;
    virtual int sampleRate() const = 0;
};

}  // namespace engine
