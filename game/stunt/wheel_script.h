#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class FixedJoint2D;
class WheelJoint2D;
}  // namespace engine

namespace game {

// One breakable vehicle part: once its joint has given way it flies off as debris.
class WheelScript : public engine::Component {
    ENGINE_COMPONENT("WheelScript")
public:
    bool isWheel = false;
    engine::Ref<engine::WheelJoint2D> wheelJoint2D;
    engine::Ref<engine::FixedJoint2D> fixedJoint2D;
    bool breaked = false;

    bool checkVehibreak() const { return breaked; }
    void inspect(engine::Inspector& in) override;

protected:
    void update() override;
};

}  // namespace game
