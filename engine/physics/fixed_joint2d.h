#pragma once
#include "engine/physics/joint2d.h"

namespace engine {

// Welds the two bodies in their relative pose; a frequency above 0 makes the weld springy.
class FixedJoint2D : public Joint2D {
    ENGINE_COMPONENT("FixedJoint2D")
public:
    FixedJoint2D() = default;
    float frequency() const { return frequency_; }
    void setFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);
    void inspect(Inspector& in) override;

protected:
    b2Joint* create(b2World& world, const Frame& f) override;

private:
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

}  // namespace engine
