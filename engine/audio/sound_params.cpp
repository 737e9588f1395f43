/*
 * Works out when a track's last repeat ends, counting its initial delay once.
 */
#include "engine/audio/sound_params.h"

namespace engine {

float TrackParams::sequenceSeconds() const {
    float beats = 0;
    for (const Note& n : notes) beats += n.beats;
    return delay + beats * beatSeconds() * static_cast<float>(repeat);
}

}  // namespace engine
