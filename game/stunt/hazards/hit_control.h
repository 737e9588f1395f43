#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A pooled particle effect: plays when switched on, clears when switched off, and switches
// itself off once its particles are gone, which hands it back to its pool.
class HitControl : public engine::Component {
    ENGINE_COMPONENT("HitControl")
public:
    engine::Ref<engine::ParticleSystem> pars;

    void inspect(engine::Inspector& in) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
};

}  // namespace game
