/*
 * Holds the settings of a spring joint, which create() reads whenever the joint is built.
 */
#pragma once
#include "engine/physics/joint2d.h"

namespace engine {

// A spring of rest length `distance` between the anchors; frequency 0 makes it rigid.
class SpringJoint2D : public Joint2D {
    ENGINE_COMPONENT("SpringJoint2D")
public:
    SpringJoint2D() { setAutoConfigureConnectedAnchor(false); }
    float distance() const { return distance_; }
    void setDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    // Takes effect at the next create(); a joint already made keeps its length.
    void setAutoConfigureDistance(bool a) { autoDistance_ = a; }
    float frequency() const { return frequency_; }
    void setFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);
    void inspect(Inspector& in) override;

protected:
    b2Joint* create(b2World& world, const Frame& f) override;

private:
    // Overwritten by create() while autoDistance_ is true, so this 1 is only a starting value.
    float distance_ = 1;
    bool autoDistance_ = true;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

}  // namespace engine
