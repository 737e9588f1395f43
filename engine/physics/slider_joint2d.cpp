/*
 * Builds a Box2D prismatic joint from the stored angle, limits and motor, and keeps the two in
 * step. The limit and motor setters store the value first, then forward it to the live joint if
 * there is one, so settings made earlier reach Box2D through create(). The angle has no such
 * direct path and goes through recreateWith().
 */
#include "engine/physics/slider_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {
// Unchecked cast, valid only because create() makes nothing but prismatic joints.
b2PrismaticJoint* prism(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }
}  // namespace

b2Joint* SliderJoint2D::create(b2World& world, const Frame& f) {
    b2PrismaticJointDef def;
    applyFrame(def, f);
    const Vec2 axis = localAxis(f, angle_);
    def.localAxisA.Set(axis.x, axis.y);
    def.referenceAngle = f.referenceAngle;
    def.enableLimit = useLimits_;
    // Box2D requires lower <= upper, so min 5 with max -2 becomes the range -2 to 5; limits_
    // itself keeps the order given.
    def.lowerTranslation = std::min(limits_.min, limits_.max);
    def.upperTranslation = std::max(limits_.min, limits_.max);
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed;
    // The motion is linear, so the speed goes in unconverted and maxMotorTorque serves as a force.
    def.maxMotorForce = motor_.maxMotorTorque;
    return world.CreateJoint(&def);
}

void SliderJoint2D::setAngle(float degrees) { recreateWith(angle_, degrees); }

void SliderJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (joint()) prism(joint())->EnableLimit(use);
}

void SliderJoint2D::setLimits(JointTranslationLimits2D limits) {
    limits_ = limits;
    if (joint()) prism(joint())->SetLimits(std::min(limits.min, limits.max), std::max(limits.min, limits.max));
}

void SliderJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (joint()) prism(joint())->EnableMotor(use);
}

void SliderJoint2D::setMotor(JointMotor2D motor) {
    motor_ = motor;
    if (!joint()) return;
    prism(joint())->SetMotorSpeed(motor.motorSpeed);
    prism(joint())->SetMaxMotorForce(motor.maxMotorTorque);
}

float SliderJoint2D::jointTranslation() const { return joint() ? prism(joint())->GetJointTranslation() : 0; }
float SliderJoint2D::jointSpeed() const { return joint() ? prism(joint())->GetJointSpeed() : 0; }

void SliderJoint2D::inspect(Inspector& in) {
    inspectBase(in);
    if (float a = angle_; inspectChanged(in, "angle", a)) setAngle(a);
    if (bool ul = useLimits_; inspectChanged(in, "useLimits", ul)) setUseLimits(ul);
    if (JointTranslationLimits2D l = limits_; inspectLimits(in, l)) setLimits(l);
    if (bool um = useMotor_; inspectChanged(in, "useMotor", um)) setUseMotor(um);
    if (JointMotor2D m = motor_; inspectMotor(in, "maxMotorForce", m)) setMotor(m);
}

}  // namespace engine
