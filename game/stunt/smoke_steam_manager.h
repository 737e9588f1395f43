#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
class WheelJoint2D;
}  // namespace engine

namespace game {

// Smoke from a spinning wheel on the ground; the puff is left behind when the wheel takes off.
class SmokeSteamManager : public engine::Component {
    ENGINE_COMPONENT("SmokeSteamManager")
public:
    engine::Ref<engine::WheelJoint2D> wheel2D;
    engine::Ref<engine::ParticleSystem> parS;
    engine::Ref<engine::GameObject> transCheck;
    int maskGround = -1;
    bool enablePars = false;

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void update() override;

private:
    double hideAt_ = -1;  // real time at which the left-behind puff is hidden
};

}  // namespace game
