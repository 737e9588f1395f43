#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

// Clones the i-th template at the i-th spawn point: the vehicle list of a level, and inside each
// vehicle the rider of each seat position.
class VehiclesCreatePlayer : public engine::Component {
    ENGINE_COMPONENT("VehiclesCreatePlayer")
public:
    std::vector<engine::Prefab> _PlayerPref;
    std::vector<engine::Ref<engine::GameObject>> posSpawn;

    // The clone of template `index` at spawn point `index`, or null when either is missing.
    engine::GameObject* _Player(int index);
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
