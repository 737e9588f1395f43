/*
 * Fills a vehicle entry and applies its choice: a named vehicle goes to VehiclesManager, while the
 * nameless entry resets the player without one. Both ways end by closing the panel.
 */
#include "game/stunt/select/item_vehicle_script.h"

#include "game/stunt/player_control_manager.h"
#include "game/stunt/select/vehicle_select_manager.h"
#include "game/stunt/vehicles_manager.h"

namespace game {

void ItemVehicleScript::SetInfo(const ITEM_VEHICLE& item) {
    notVehicle = item.name.empty();
    isUnlockByVideo = item.byVideo;
    setUp(item.name, item.sprite, item.price, "NONE");
}

void ItemVehicleScript::SelectVehicle() {
    if (notVehicle) {
        if (PlayerControlManager* control = PlayerControlManager::Instance) {
            // Cleared first, so the reset already runs with riding switched off.
            control->isVehicles = false;
            control->click_Reset(false);
        }
    } else if (VehiclesManager::Instance) {
        VehiclesManager::Instance->ChangeVehicle(keyName);
    }
    if (VehicleSelectManager::Instance) VehicleSelectManager::Instance->closeAfterChoice();
}

void ItemVehicleScript::inspect(engine::Inspector& in) {
    UnlockEntry::inspect(in);
    in.field("notVehicle", notVehicle);
}

}  // namespace game
