/*
 * Builds a Box2D wheel joint, whose wheel turns and also slides along a suspension axis. Settings
 * are stored first and pushed to the live joint if there is one; without one they wait for
 * create(), and the readings return 0. Motor speed is in degrees per second here and radians in
 * Box2D, so 360 goes in as about 6.28.
 */
#include "engine/physics/wheel_joint2d.h"

#include <box2d/box2d.h>

namespace engine {
namespace {
b2WheelJoint* wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

b2Joint* WheelJoint2D::create(b2World& world, const Frame& f) {
    b2WheelJointDef def;
    applyFrame(def, f);
    const Vec2 axis = localAxis(f, suspension_.angle);
    def.localAxisA.Set(axis.x, axis.y);
    // At frequency 0 the stiffness and damping stay 0, leaving no spring along the axis.
    if (suspension_.frequency > 0)
        b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, f.own, f.other);
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDegToRad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    return world.CreateJoint(&def);
}

void WheelJoint2D::setSuspension(JointSuspension2D s) {
    // Compared before suspension_ is overwritten. Box2D fixes the axis when the joint is made, so
    // a new angle needs a new joint, while spring values change in place.
    const bool axisChanged = s.angle != suspension_.angle;
    suspension_ = s;
    if (!joint()) return;
    if (axisChanged) {
        recreate();
        return;
    }
    // Zeros are sent too, so dropping the frequency to 0 removes the earlier spring.
    float stiffness = 0, damping = 0;
    if (s.frequency > 0)
        b2LinearStiffness(stiffness, damping, s.frequency, s.dampingRatio, joint()->GetBodyA(), joint()->GetBodyB());
    wheel(joint())->SetStiffness(stiffness);
    wheel(joint())->SetDamping(damping);
}

void WheelJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (joint()) wheel(joint())->EnableMotor(use);
}

void WheelJoint2D::setMotor(JointMotor2D motor) {
    motor_ = motor;
    if (!joint()) return;
    wheel(joint())->SetMotorSpeed(motor.motorSpeed * kDegToRad);
    wheel(joint())->SetMaxMotorTorque(motor.maxMotorTorque);
}

float WheelJoint2D::jointTranslation() const { return joint() ? wheel(joint())->GetJointTranslation() : 0; }
float WheelJoint2D::jointLinearSpeed() const { return joint() ? wheel(joint())->GetJointLinearSpeed() : 0; }
float WheelJoint2D::jointSpeed() const { return joint() ? wheel(joint())->GetJointAngularSpeed() * kRadToDeg : 0; }
float WheelJoint2D::jointAngle() const { return joint() ? wheel(joint())->GetJointAngle() * kRadToDeg : 0; }
// Box2D derives the torque from the step's impulse, hence the inverse time step.
float WheelJoint2D::motorTorque() const { return joint() ? wheel(joint())->GetMotorTorque(invDt()) : 0; }

void WheelJoint2D::inspect(Inspector& in) {
    inspectBase(in);
    // All three fields edit one copy, so several changes make a single setSuspension() call.
    JointSuspension2D s = suspension_;
    in.field("suspensionDampingRatio", s.dampingRatio);
    in.field("suspensionFrequency", s.frequency);
    in.field("suspensionAngle", s.angle);
    if (s.dampingRatio != suspension_.dampingRatio || s.frequency != suspension_.frequency || s.angle != suspension_.angle)
        setSuspension(s);
    if (bool um = useMotor_; inspectChanged(in, "useMotor", um)) setUseMotor(um);
    if (JointMotor2D m = motor_; inspectMotor(in, "maxMotorTorque", m)) setMotor(m);
}

}  // namespace engine
