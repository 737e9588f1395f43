#include "engine/physics/fixed_joint2d.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* FixedJoint2D::create(b2World& world, const Frame& f) {
    b2WeldJointDef def;
    def.bodyA = f.own;
    def.bodyB = f.other;
    def.localAnchorA.Set(f.localA.x, f.localA.y);
    def.localAnchorB.Set(f.localB.x, f.localB.y);
    def.collideConnected = f.collide;
    def.referenceAngle = f.other->GetAngle() - f.own->GetAngle();
    if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, f.own, f.other);
    return world.CreateJoint(&def);
}

void FixedJoint2D::setFrequency(float hz) {
    frequency_ = hz;
    if (joint()) recreate();
}

void FixedJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    if (joint()) recreate();
}

void FixedJoint2D::inspect(Inspector& in) {
    inspectBase(in);
    float fr = frequency_;
    in.field("frequency", fr);
    if (fr != frequency_) setFrequency(fr);
    float dr = dampingRatio_;
    in.field("dampingRatio", dr);
    if (dr != dampingRatio_) setDampingRatio(dr);
}

}  // namespace engine
