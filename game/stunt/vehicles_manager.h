#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class VehiclesCreatePlayer;
class VehiclesMovement;

// The scene's vehicle choice and the mapping from vehicle names to template indexes.
class VehiclesManager : public engine::Component {
    ENGINE_COMPONENT("VehiclesManager")
public:
    static inline VehiclesManager* Instance = nullptr;
    static constexpr std::string_view kNames[] = {"SHOP CART", "CHAIR", "SCOOTER", "BED",   "SKATE",     "BIKE",
                                                  "JEEP",      "SPORTBIKE", "TRUCK", "SPORTCAR", "Bulldozers"};

    engine::Ref<VehiclesCreatePlayer> vehicles_;
    int indexVehicles = 0;

    VehiclesMovement* create_vehiclesMovement();
    void ChangeVehicle(std::string_view name);
    void ChangeVehicle(std::string_view name, std::string_view charname);
    // The exact, case-sensitive name lookup; any other name is the shop cart.
    static int _GetIndex(std::string_view name);
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
