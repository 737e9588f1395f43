/*
 * Plays the coin clip, doing nothing if source or clip is unset.
 */
#include "game/economy/play_sound.h"

#include "engine/audio/audio_source.h"

namespace game {

void PlaySound::PlayCoin() {
    if (auto* source = audioSource.get(); source && coin) source->playOneShot(coin);
}

}  // namespace game
