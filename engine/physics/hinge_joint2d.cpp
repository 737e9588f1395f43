/*
 * Makes a Box2D revolute joint and converts between the component's degrees and Box2D's radians.
 * Setters store the value first and then forward it to a live joint, so without one the next
 * create picks it up. Readings come straight from the live joint.
 */
#include "engine/physics/hinge_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {
b2RevoluteJoint* rev(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

b2Joint* HingeJoint2D::create(b2World& world, const Frame& f) {
    b2RevoluteJointDef def;
    applyFrame(def, f);
    def.referenceAngle = f.referenceAngle;
    // Kept in degrees for display; it is refreshed each time the joint is made, as the bodies'
    // relative angle may have changed.
    referenceAngle_ = def.referenceAngle * kRadToDeg;
    def.enableLimit = useLimits_;
    // Box2D needs lower <= upper, so limits entered as 30 and -30 become -30 to 30 degrees.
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
    // 90 degrees per second becomes about 1.571 radians per second.
    rev(joint())->SetMotorSpeed(motor.motorSpeed * kDegToRad);
    rev(joint())->SetMaxMotorTorque(motor.maxMotorTorque);
}

float HingeJoint2D::jointAngle() const { return joint() ? rev(joint())->GetJointAngle() * kRadToDeg : 0; }
float HingeJoint2D::jointSpeed() const { return joint() ? rev(joint())->GetJointSpeed() * kRadToDeg : 0; }
// Box2D stores the motor's impulse over a step; multiplying by the inverse step time gives torque.
float HingeJoint2D::motorTorque() const { return joint() ? rev(joint())->GetMotorTorque(invDt()) : 0; }

void HingeJoint2D::inspect(Inspector& in) {
    inspectBase(in);
    if (bool ul = useLimits_; inspectChanged(in, "useLimits", ul)) setUseLimits(ul);
    if (JointAngleLimits2D l = limits_; inspectLimits(in, l)) setLimits(l);
    if (bool um = useMotor_; inspectChanged(in, "useMotor", um)) setUseMotor(um);
    if (JointMotor2D m = motor_; inspectMotor(in, "maxMotorTorque", m)) setMotor(m);
    in.readOnly("jointAngle", jointAngle());
    in.readOnly("referenceAngle", referenceAngle_);
}

}  // namespace engine
