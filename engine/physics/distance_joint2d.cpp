#include "engine/physics/distance_joint2d.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* DistanceJoint2D::create(b2World& world, const Frame& f) {
    if (autoDistance_) distance_ = (f.worldB - f.worldA).length();
    b2DistanceJointDef def;
    def.bodyA = f.own;
    def.bodyB = f.other;
    def.localAnchorA.Set(f.localA.x, f.localA.y);
    def.localAnchorB.Set(f.localB.x, f.localB.y);
    def.collideConnected = f.collide;
    def.length = distance_;
    def.maxLength = distance_;
    def.minLength = maxDistanceOnly_ ? 0 : distance_;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::setDistance(float d) {
    distance_ = d;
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
    float d = distance_;
    in.field("distance", d);
    if (d != distance_) setDistance(d);
    in.field("autoConfigureDistance", autoDistance_);
    bool m = maxDistanceOnly_;
    in.field("maxDistanceOnly", m);
    if (m != maxDistanceOnly_) setMaxDistanceOnly(m);
}

}  // namespace engine
