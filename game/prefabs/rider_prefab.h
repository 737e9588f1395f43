#pragma once
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace game {

// A stunt rider template: the ragdoll in one of the postures of tuning/stunt_rider.json.
struct RiderSetup {
    std::string posture = "stand";
    bool withVehicles = false;  // seated on a vehicle: stiff seat limits until it leaves
    bool grips = false;         // hands joined to the vehicle
};

engine::GameObject& buildRider(engine::Scene& scene, const RiderSetup& setup);
inline engine::Prefab riderPrefab(RiderSetup setup) {
    return [setup](engine::Scene& s) -> engine::GameObject& { return buildRider(s, setup); };
}

// Throws engine::DataError naming the file and member when a rider or character value is broken.
void validateRiderTuning();

}  // namespace game
