#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// Plays the coin clip once on its source.
class PlaySound : public engine::Component {
    ENGINE_COMPONENT("PlaySound")
public:
    engine::Ref<engine::AudioSource> audioSource;
    const engine::AudioClip* coin = nullptr;

    void PlayCoin();
    void inspect(engine::Inspector& in) override { in.field("audioSource", audioSource); }
};

}  // namespace game
