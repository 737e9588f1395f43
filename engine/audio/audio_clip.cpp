/*
 * Takes over a sound's samples and rescans them on each peak request.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

float AudioClip::peak() const {
    // Starting from 0 gives an empty clip peak 0; samples -0.8 and 0.5 give 0.8.
    float p = 0;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace engine
