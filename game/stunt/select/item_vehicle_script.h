#pragma once
#include "game/stunt/select/choice_items.h"
#include "game/stunt/select/unlock_entry.h"

namespace game {

// One entry of the vehicle choice; `notVehicle` is riding without a vehicle.
class ItemVehicleScript : public UnlockEntry {
    ENGINE_COMPONENT("ItemVehicleScript")
public:
    static constexpr int kVideosNeeded = 2;  // when the tuning names no count
    static inline int defaultVideos = kVideosNeeded;
    bool notVehicle = false;

    void SetInfo(const ITEM_VEHICLE& item);
    void SelectVehicle();
    void inspect(engine::Inspector& in) override;

protected:
    int videosByDefault() const override { return defaultVideos; }
    void select() override { SelectVehicle(); }
};

}  // namespace game
