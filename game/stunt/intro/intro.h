#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace game {

class VehiclesMovement;

// Launches the intro's vehicle: seated at once, driven off 0.8 s (real time) later.
class Intro : public engine::Component {
    ENGINE_COMPONENT("Intro")
public:
    engine::Ref<VehiclesMovement> vehiclesMovement;
    static constexpr float kLaunchRatio = 1000;

protected:
    void awake() override;

private:
    engine::Coroutine launch();
};

}  // namespace game
