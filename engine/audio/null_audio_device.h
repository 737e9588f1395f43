#pragma once
#include <array>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

// A device without sound output: it moves the voices on in step with the game clock (so voices
// end and isPlaying turns false as they would on a sound card) and records what played, for
// tests. It makes samples only when asked to (Samples::Mixed), to measure what would be heard;
// otherwise the voices go through the same steps without a sample being mixed.
class NullAudioDevice : public AudioDevice {
public:
    // At most this many records are kept; the oldest half is dropped when full.
    static constexpr std::size_t kMaxRecords = 8192;

    enum class Samples { Skipped, Mixed };

    explicit NullAudioDevice(Samples samples = Samples::Skipped);

    void start(Mixer& mixer) override;
    void stop() override;
    void advance(double seconds) override;
    void played(const PlayRecord& record) override;
    std::string name() const override { return "null"; }
    int sampleRate() const override;

    // Chronological list of what played.
    const std::vector<PlayRecord>& records() const { return records_; }
    std::size_t count(std::string_view clip) const;
    const PlayRecord* last() const { return records_.empty() ? nullptr : &records_.back(); }
    void clear();

    bool mixesSamples() const { return samples_ == Samples::Mixed; }
    // Loudest output sample mixed since the last clear (or resetPeak): tells silence from sound.
    // Stays 0 while samples are skipped.
    float peak() const { return peak_; }
    void resetPeak() { peak_ = 0; }
    double renderedSeconds() const;

private:
    Samples samples_;
    Mixer* mixer_ = nullptr;
    std::vector<PlayRecord> records_;
    double pendingFrames_ = 0;
    std::size_t renderedFrames_ = 0;
    float peak_ = 0;
    std::array<float, 1024> buffer_{};
};

}  // namespace engine
