/*
 * Makes a Box2D distance joint from the frame Joint2D hands over and passes later setting changes
 * to it while it is live.
 */
#include "engine/physics/distance_joint2d.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* DistanceJoint2D::create(b2World& world, const Frame& f) {
    // Measured at creation, over the stored distance: anchors at (0, 0) and (3, 4) give 5.
    if (autoDistance_) distance_ = (f.worldB - f.worldA).length();
    b2DistanceJointDef def;
    applyFrame(def, f);
    def.length = distance_;
    def.maxLength = distance_;
    // A minimum of 0 lets a rope go slack.
    def.minLength = maxDistanceOnly_ ? 0 : distance_;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::setDistance(float d) {
    distance_ = d;
    // Otherwise the next create would measure over this value.
    autoDistance_ = false;
    if (!joint()) return;
    auto* j = static_cast<b2DistanceJoint*>(joint());
    j->SetLength(d);
    j->SetMaxLength(d);
    j->SetMinLength(maxDistanceOnly_ ? 0 : d);
}

void DistanceJoint2D::setMaxDistanceOnly(bool m) {
    maxDistanceOnly_ = m;
    if (joint()) static_cast<b2DistanceJoint*>(joint())->SetMinLength(m ? 0 : distance_);
}

void DistanceJoint2D::inspect(Inspector& in) {
    inspectBase(in);
    if (float d = distance_; inspectChanged(in, "distance", d)) setDistance(d);
    in.field("autoConfigureDistance", autoDistance_);
    if (bool m = maxDistanceOnly_; inspectChanged(in, "maxDistanceOnly", m)) setMaxDistanceOnly(m);
}

}  // namespace engine
