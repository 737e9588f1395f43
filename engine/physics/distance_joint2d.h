#pragma once
#include "engine/physics/joint2d.h"

namespace engine {

// Keeps the anchors `distance` apart (a rod), or at most that far with maxDistanceOnly (a rope).
class DistanceJoint2D : public Joint2D {
    ENGINE_COMPONENT("DistanceJoint2D")
public:
    // Rods and ropes end at the connected body's origin unless told otherwise.
    DistanceJoint2D() { setAutoConfigureConnectedAnchor(false); }
    float distance() const { return distance_; }
    void setDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool a) { autoDistance_ = a; }
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool m);
    void inspect(Inspector& in) override;

protected:
    b2Joint* create(b2World& world, const Frame& f) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
