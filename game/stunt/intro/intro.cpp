#include "game/stunt/intro/intro.h"

#include "game/services/cas_manager.h"
#include "game/stunt/vehicles_movement.h"

namespace game {

void Intro::awake() {
    // The top banner would lie over the intro's title card.
    if (CASManager::Instance) CASManager::Instance->HideBanner();
    if (VehiclesMovement* v = vehiclesMovement.get()) v->_Start();
    startCoroutine(launch());
}

engine::Coroutine Intro::launch() {
    co_await engine::WaitForSecondsRealtime{0.8f};
    if (VehiclesMovement* v = vehiclesMovement.get()) v->_MoveVehicles(kLaunchRatio);
}

}  // namespace game
