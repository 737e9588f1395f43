#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

// The intro's trigger zone: the first thing that is not on the "Default" layer to enter starts
// its particles (once) and the slow motion.
class CheckIntro : public engine::Component {
    ENGINE_COMPONENT("CheckIntro")
public:
    engine::Ref<engine::ParticleSystem> pars;
    bool play = false;

    void inspect(engine::Inspector& in) override;

protected:
    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
