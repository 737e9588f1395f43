#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

namespace Skirmish {
class GameManager;
}

// A bomb's fuse: the bomb's lifetime is its fuse, a knock against the arena's side scenery makes it
// burn faster, and when the bomb switches off it bangs and sets its blast off where it lay.
class BombExplosion : public engine::Component {
    ENGINE_COMPONENT("BombExplosion")
public:
    engine::Ref<engine::GameObject> Explosion;
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbilityEXPLOSE = "explosion";
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;  // kept for the scene's data

    void start() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void onDisable() override;
    void inspect(engine::Inspector& in) override;

    static void addToWeapons();
};

}  // namespace game
