#include "engine/physics/spring_joint2d.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* SpringJoint2D::create(b2World& world, const Frame& f) {
    if (autoDistance_) distance_ = (f.worldB - f.worldA).length();
    b2DistanceJointDef def;
    def.bodyA = f.own;
    def.bodyB = f.other;
    def.localAnchorA.Set(f.localA.x, f.localA.y);
    def.localAnchorB.Set(f.localB.x, f.localB.y);
    def.collideConnected = f.collide;
    def.length = distance_;
    if (frequency_ > 0) {
        def.minLength = 0;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, f.own, f.other);
    } else {
        def.minLength = def.maxLength = distance_;
    }
    return world.CreateJoint(&def);
}

void SpringJoint2D::setDistance(float d) {
    distance_ = d;
    autoDistance_ = false;
    if (joint()) recreate();
}

void SpringJoint2D::setFrequency(float hz) {
    frequency_ = hz;
    if (joint()) recreate();
}

void SpringJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    if (joint()) recreate();
}

void SpringJoint2D::inspect(Inspector& in) {
    inspectBase(in);
    float d = distance_;
    in.field("distance", d);
    if (d != distance_) setDistance(d);
    in.field("autoConfigureDistance", autoDistance_);
    float fr = frequency_;
    in.field("frequency", fr);
    if (fr != frequency_) setFrequency(fr);
    float dr = dampingRatio_;
    in.field("dampingRatio", dr);
    if (dr != dampingRatio_) setDampingRatio(dr);
}

}  // namespace engine
