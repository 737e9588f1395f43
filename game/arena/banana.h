#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}

// A banana peel: the fighter who steps on it loses its balance and is spun round for 39 steps by
// its two torso parts, then the peel is gone. While it spins one fighter it ignores everyone else.
class banana : public engine::Component {
    ENGINE_COMPONENT("banana")
public:
    bool Etat = false;
    int timeDisapear = 0;
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbility = "whoosh";
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;
    engine::Ref<engine::GameObject> Parentstick;
    engine::Ref<engine::Rigidbody2D> Corps1;
    engine::Ref<engine::Rigidbody2D> Corps2;
    float rotationSide = 0;

    static constexpr int kSpinSteps = 40;
    static constexpr float kSpin = 500;
    static constexpr float kCaughtDamping = 100;

    static void addToArenas();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void inspect(engine::Inspector& in) override;

private:
    void release();
};

}  // namespace game
