#pragma once
#include <string>
#include <vector>

namespace engine {

// A mono sound held in memory as float samples (-1..1) at 44100 Hz. Clips are made once at
// start-up by the synthesiser and never change, so the mixer reads them without locking.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size(); }
    int sampleRate() const { return kSampleRate; }
    // Length in seconds.
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    // Largest absolute sample.
    float peak() const;

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace engine
