#pragma once
#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace game {

class DataNode;

// Marks a meteor.
class meteore : public engine::Component {
    ENGINE_COMPONENT("meteore")
public:
    // A flaming rock that falls, strikes like a weapon and returns to its pool after `lifeSteps`.
    static engine::GameObject& build(engine::Scene& scene, engine::GameObject* parent, float radius, float mass,
                                     int lifeSteps);
    // The meteor template a spawner's slot describes ("radius", "mass", "lifeSteps", else the
    // spawner's tuning values), checked.
    static engine::Prefab templateOf(const DataNode& params, const DataNode& tuning);
};

}  // namespace game
