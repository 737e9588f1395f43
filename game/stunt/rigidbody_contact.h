#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class FixedJoint2D;
}

namespace game {

// The rider's hand grips on its vehicle; every grip gets the same break force.
class RigidbodyContact : public engine::Component {
    ENGINE_COMPONENT("RigidbodyContact")
public:
    std::vector<engine::Ref<engine::FixedJoint2D>> fixedJoint2DARM;
    float breakForceARM = 2500;

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
};

}  // namespace game
