/*
 * Joins the clips, a mixer and an output device behind one object, reachable through a global
 * pointer. A sound goes from clip to mixer voice, and then the device is told of it. Once a frame,
 * endFrame hands the unscaled time to update, which moves the clock and the device on.
 */
#include "engine/audio/audio.h"

#include <stdexcept>
#include <utility>

#include "engine/audio/null_audio_device.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

Audio* gCurrent = nullptr;
std::uint64_t gNextSerial = 1;

}  // namespace

Audio::Audio(std::unique_ptr<AudioDevice> device, ClipLibrary clips)
    : clips_(std::move(clips)), mixer_(std::make_unique<Mixer>()), device_(std::move(device)), serial_(gNextSerial++) {
    // A null argument becomes the silent device, so the other methods use device_ without a check.
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
    device_->start(*mixer_);
    if (!gCurrent) gCurrent = this;
}

Audio::~Audio() {
    // The device stops pulling before the mixer and the clips go.
    device_->stop();
    // Another Audio may have been made current meanwhile; its pointer must stay.
    if (gCurrent == this) gCurrent = nullptr;
}

Audio* Audio::current() { return gCurrent; }

void Audio::makeCurrent() { gCurrent = this; }

std::unique_ptr<AudioDevice> Audio::openDevice(bool headless) {
    if (headless) return std::make_unique<NullAudioDevice>();
    try {
        auto device = std::make_unique<SdlAudioDevice>();
        Log::write("Audio: " + device->name());
        return device;
    } catch (const std::exception& e) {
        Log::write(std::string("Audio: ") + e.what() + "; playing silently");
        return std::make_unique<NullAudioDevice>();
    }
}

const AudioClip* Audio::find(std::string_view name) { return gCurrent ? gCurrent->clip(name) : nullptr; }

VoiceId Audio::play(const AudioClip& clip, SourceId source, float scale, bool loop, bool oneShot) {
    const VoiceId id = mixer_->play(clip, source, scale, loop);
    // No voice started: the device hears nothing and playOneShot returns false.
    if (id == 0) return 0;
    PlayRecord r;
    r.clip = clip.name();
    // A scale of 0.5 on a source at 0.4 is recorded as 0.2; without a source it stays 0.5.
    r.volume = scale * (source ? mixer_->sourceVolume(source) : 1.0f);
    r.muted = mixer_->sourceMuted(source);
    r.loop = loop;
    r.oneShot = oneShot;
    r.time = time_;
    device_->played(r);
    return id;
}

bool Audio::playOneShot(std::string_view clipName, float volume) {
    const AudioClip* c = clip(clipName);
    return c && play(*c, 0, volume, false, true) != 0;
}

void Audio::update(double realSeconds) {
    // The negated test also rejects NaN, which would otherwise stay in time_ for good.
    if (!(realSeconds > 0)) return;
    time_ += realSeconds;
    device_->advance(realSeconds);
}

void Audio::endFrame() { update(Time::unscaledDeltaTime()); }

}  // namespace engine
