/*
 * Holds which vehicle is chosen and spawns it on request. ChangeVehicle() stores the template
 * index and asks the player control for a reset, but clones nothing itself.
 * create_vehiclesMovement() makes the clone from the index held at that moment.
 */
#include "game/stunt/vehicles_manager.h"

#include "game/stunt/player_control_manager.h"
#include "game/stunt/vehicles_create_player.h"
#include "game/stunt/vehicles_movement.h"

namespace game {

void VehiclesManager::awake() { Instance = this; }

void VehiclesManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

int VehiclesManager::_GetIndex(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (kNames[i] == name) return i;
    // This is also the index of the first name, so a caller cannot tell an unknown name from that
    // vehicle.
    return 0;
}

VehiclesMovement* VehiclesManager::create_vehiclesMovement() {
    if (!vehicles_) return nullptr;
    engine::GameObject* clone = vehicles_->_Player(indexVehicles);
    return clone ? clone->getComponent<VehiclesMovement>() : nullptr;
}

void VehiclesManager::ChangeVehicle(std::string_view name) {
    indexVehicles = _GetIndex(name);
    if (PlayerControlManager* control = PlayerControlManager::Instance) {
        control->isVehicles = true;
        control->click_Reset(false);
    }
}

// The character name is ignored.
void VehiclesManager::ChangeVehicle(std::string_view name, std::string_view) { ChangeVehicle(name); }

void VehiclesManager::inspect(engine::Inspector& in) { in.field("indexVehicles", indexVehicles); }

}  // namespace game
