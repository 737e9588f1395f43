#include "game/stunt/intro/intro.h"

#include "game/stunt/vehicles_movement.h"

namespace game {

void Intro::awake() {
    if (VehiclesMovement* v = vehiclesMovement.get()) v->_Start();
    startCoroutine(launch());
}

engine::Coroutine Intro::launch() {
    co_await engine::WaitForSecondsRealtime{0.8f};
    if (VehiclesMovement* v = vehiclesMovement.get()) v->_MoveVehicles(kLaunchRatio);
}

}  // namespace game
