#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// One launch point of a stunt level: where the rider of that pose stands, which way the launch
// pushes it, and the posture of its rider.
struct StuntLaunchPoint {
    engine::GameObject* point;  // carries the DirectionAddForce
    std::string posture;
};

// What the scene needs from a built level.
struct StuntLevel {
    std::vector<StuntLaunchPoint> poses;
    engine::GameObject* vehicleSpawn = nullptr;
    float cameraSize = 7;
};

// Stunt levels are data files, assets/levels/stunt<n>.json: ground and ramps, obstacles, hazards,
// launch points and the vehicle spawn.
int stuntLevelCount();
StuntLevel buildStuntLevel(engine::Scene& scene, int level);
// Throws engine::DataError naming the file and member when a level is broken.
void validateStuntLevel(int level);

}  // namespace game
