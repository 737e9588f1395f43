#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The end-of-run fireworks: burst over the end screen for five real seconds, running on real
// time while the end screen holds the game still.
class FireworkScript : public engine::Component {
    ENGINE_COMPONENT("FireworkScript")
public:
    engine::Ref<engine::ParticleSystem> fireWork;
    float timer = 0;
    bool play = false;
    engine::Ref<engine::SpriteRenderer> spr;
    static constexpr float kShowSeconds = 5;

    void _Play();
    void resetGO();
    void inspect(engine::Inspector& in) override;

protected:
    void update() override;
};

}  // namespace game
