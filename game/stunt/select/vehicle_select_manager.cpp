/*
 * Publishes the panel through Instance when it wakes, then sets up its entries.
 */
#include "game/stunt/select/vehicle_select_manager.h"

namespace game {

void VehicleSelectManager::awake() {
    Instance = this;
    setUpEntries();
}

void VehicleSelectManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
