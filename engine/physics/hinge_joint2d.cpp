#include "engine/physics/hinge_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {
b2RevoluteJoint* rev(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

b2Joint* HingeJoint2D::create(b2World& world, const Frame& f) {
    b2RevoluteJointDef def;
    def.bodyA = f.own;
    def.bodyB = f.other;
    def.localAnchorA.Set(f.localA.x, f.localA.y);
    def.localAnchorB.Set(f.localB.x, f.localB.y);
    def.collideConnected = f.collide;
    def.referenceAngle = f.other->GetAngle() - f.own->GetAngle();
    referenceAngle_ = def.referenceAngle * kRadToDeg;
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * kDegToRad;
    def.upperAngle = std::max(limits_.min, limits_.max) * kDegToRad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDegToRad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    return world.CreateJoint(&def);
}

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (joint()) rev(joint())->EnableLimit(use);
}

void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    if (joint())
        rev(joint())->SetLimits(std::min(limits.min, limits.max) * kDegToRad, std::max(limits.min, limits.max) * kDegToRad);
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (joint()) rev(joint())->EnableMotor(use);
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
    motor_ = motor;
    if (!joint()) return;
    rev(joint())->SetMotorSpeed(motor.motorSpeed * kDegToRad);
    rev(joint())->SetMaxMotorTorque(motor.maxMotorTorque);
}

float HingeJoint2D::jointAngle() const { return joint() ? rev(joint())->GetJointAngle() * kRadToDeg : 0; }
float HingeJoint2D::jointSpeed() const { return joint() ? rev(joint())->GetJointSpeed() * kRadToDeg : 0; }
float HingeJoint2D::motorTorque() const { return joint() ? rev(joint())->GetMotorTorque(invDt()) : 0; }

void HingeJoint2D::inspect(Inspector& in) {
    inspectBase(in);
    bool ul = useLimits_;
    in.field("useLimits", ul);
    if (ul != useLimits_) setUseLimits(ul);
    JointAngleLimits2D l = limits_;
    in.field("limitsMin", l.min);
    in.field("limitsMax", l.max);
    if (l.min != limits_.min || l.max != limits_.max) setLimits(l);
    bool um = useMotor_;
    in.field("useMotor", um);
    if (um != useMotor_) setUseMotor(um);
    JointMotor2D m = motor_;
    in.field("motorSpeed", m.motorSpeed);
    in.field("maxMotorTorque", m.maxMotorTorque);
    if (m.motorSpeed != motor_.motorSpeed || m.maxMotorTorque != motor_.maxMotorTorque) setMotor(m);
    in.readOnly("jointAngle", jointAngle());
    in.readOnly("referenceAngle", referenceAngle_);
}

}  // namespace engine
