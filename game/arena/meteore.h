#pragma once
#include "engine/core/component.h"

namespace engine {
class Scene;
}

namespace game {

// Marks a meteor.
class meteore : public engine::Component {
    ENGINE_COMPONENT("meteore")
public:
    // A flaming rock that falls, strikes like a weapon and returns to its pool after `lifeSteps`.
    static engine::GameObject& build(engine::Scene& scene, engine::GameObject* parent, float radius, float mass,
                                     int lifeSteps);
};

}  // namespace game
