/*
 * Turns game time into whole frames and moves the mixer on by that many, either by stepping the
 * voices or by really mixing mono blocks to find the peak. Separately, played() keeps a bounded
 * list of what was started. Before start() and after stop(), advance() does nothing.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace engine {

NullAudioDevice::NullAudioDevice(Samples samples) : samples_(samples) { records_.reserve(kMaxRecords); }

void NullAudioDevice::start(Mixer& mixer) { mixer_ = &mixer; }

void NullAudioDevice::stop() { mixer_ = nullptr; }

int NullAudioDevice::sampleRate() const { return AudioClip::kSampleRate; }

void NullAudioDevice::advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!mixer_ || !(seconds > 0)) return;
    // Carry the fraction of a frame, so many short frames add up exactly.
    pendingFrames_ += seconds * AudioClip::kSampleRate;
    // With 735.3 frames pending, 735 are played now and 0.3 waits for the next call.
    auto frames = static_cast<std::size_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    renderedFrames_ += frames;
    if (samples_ == Samples::Skipped) {
        mixer_->advance(static_cast<int>(frames));
        return;
    }
    while (frames > 0) {
        const std::size_t n = std::min(frames, buffer_.size());
        mixer_->mix(buffer_.data(), static_cast<int>(n), 1);
        // The absolute value lets negative swings count.
        for (std::size_t i = 0; i < n; ++i) peak_ = std::max(peak_, std::fabs(buffer_[i]));
        frames -= n;
    }
}

void NullAudioDevice::played(const PlayRecord& record) {
    // Kept within the reserved capacity: recording never allocates in a long run.
    if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
    records_.push_back(record);
}

std::size_t NullAudioDevice::count(std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [clip](const PlayRecord& r) { return r.clip == clip; }));
}

void NullAudioDevice::clear() {
    // Rendered time and the pending fraction carry on.
    records_.clear();
    peak_ = 0;
}

double NullAudioDevice::renderedSeconds() const {
    return static_cast<double>(renderedFrames_) / AudioClip::kSampleRate;
}

}  // namespace engine
