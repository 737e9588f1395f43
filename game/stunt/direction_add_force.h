#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A launch point: where the rider of one pose stands and which way the launch pushes it.
class DirectionAddForce : public engine::Component {
    ENGINE_COMPONENT("DirectionAddForce")
public:
    engine::Ref<engine::GameObject> posEnd;    // gives the launch direction
    engine::Ref<engine::GameObject> PosStart;  // where the rider's root is placed
    engine::Vec3 Direction{};                  // unit vector towards posEnd, or zero

    // Recomputes Direction (also done when the component is created).
    void computeDirection();
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override { computeDirection(); }
};

}  // namespace game
