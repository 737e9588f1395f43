#pragma once
#include "game/stunt/select/item_vehicle_script.h"
#include "game/stunt/select/choice_panel.h"

namespace game {

// The play screen's sliding vehicle panel: one ItemVehicleScript per child of `content`, set up
// from the records in the same order when the panel is created.
class VehicleSelectManager : public ChoicePanelOf<ItemVehicleScript, ITEM_VEHICLE> {
    ENGINE_COMPONENT("VehicleSelectManager")
public:
    static inline VehicleSelectManager* Instance = nullptr;
    std::vector<engine::Ref<ItemVehicleScript>>& itemVehicles = items;
    std::vector<ITEM_VEHICLE>& _Vehicle = records;

    void ShowVehicleSelect() { show(); }
    void HideVehicleSelect() { hidePanel(); }
    void inspect(engine::Inspector& in) override { inspectPanel(in); }

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
