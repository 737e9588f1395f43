#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

namespace Skirmish {
class GameManager;
}

// Keeps an effects source at the controller's volume, so muting on the title menu silences it
// within a frame.
class Sound : public engine::Component {
    ENGINE_COMPONENT("Sound")
public:
    engine::Ref<engine::AudioSource> source;  // the object's own source when none is set
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;

    void start() override;
    void update() override;
    void inspect(engine::Inspector& in) override;
};

// The same for music, played at a fraction (1 / VolumexD) of the effects volume.
class SoundMusic : public engine::Component {
    ENGINE_COMPONENT("SoundMusic")
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    float VolumexD = 1.0f;

    void start() override;
    void update() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
