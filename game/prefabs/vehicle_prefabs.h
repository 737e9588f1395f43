#pragma once
#include <string>

#include "engine/core/scene.h"

namespace game {

// The eleven stunt vehicle templates of tuning/stunt_vehicles.json, in the order of the vehicle
// names (0 shop cart ... 10 bulldozer). Each is a chassis with wheel joints and motors, seat
// positions with their riders, hand grips and parts held by breakable joints.
int vehicleCount();
engine::GameObject& buildVehicle(engine::Scene& scene, int index);
inline engine::Prefab vehiclePrefab(int index) {
    return [index](engine::Scene& s) -> engine::GameObject& { return buildVehicle(s, index); };
}

// Throws engine::DataError naming the file and member when a vehicle value is broken.
void validateVehicleTuning();

}  // namespace game
