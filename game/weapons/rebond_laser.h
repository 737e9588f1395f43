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

// A projectile that rings each time it bounces off the scenery (layers 10 and 16).
class rebondLaser : public engine::Component {
    ENGINE_COMPONENT("rebondLaser")
public:
    engine::Ref<engine::AudioSource> source;
    std::string ColisionSound = "laserBounce";
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;  // kept for the scene's data

    void start() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;

    static void addToWeapons();
};

}  // namespace game
