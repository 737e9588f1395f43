#pragma once
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

class DirectionAddForce;

// One selectable start pose: its launch point and the rider template cloned for it.
struct PoseType {
    engine::Ref<DirectionAddForce> directionAddForce;
    engine::Prefab playerPref;
};

}  // namespace game
