#include "engine/physics/slider_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
b2PrismaticJoint* prism(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }
}  // namespace

b2Joint* SliderJoint2D::create(b2World& world, const Frame& f) {
    b2PrismaticJointDef def;
    def.bodyA = f.own;
    def.bodyB = f.other;
    def.localAnchorA.Set(f.localA.x, f.localA.y);
    def.localAnchorB.Set(f.localB.x, f.localB.y);
    def.collideConnected = f.collide;
    const float a = angle_ * kDegToRad;
    def.localAxisA = f.own->GetLocalVector(b2Vec2(std::cos(a), std::sin(a)));
    def.localAxisA.Normalize();
    def.referenceAngle = f.other->GetAngle() - f.own->GetAngle();
    def.enableLimit = useLimits_;
    def.lowerTranslation = std::min(limits_.min, limits_.max);
    def.upperTranslation = std::max(limits_.min, limits_.max);
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed;
    def.maxMotorForce = motor_.maxMotorTorque;
    return world.CreateJoint(&def);
}

void SliderJoint2D::setAngle(float degrees) {
    angle_ = degrees;
    if (joint()) recreate();
}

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
    float a = angle_;
    in.field("angle", a);
    if (a != angle_) setAngle(a);
    bool ul = useLimits_;
    in.field("useLimits", ul);
    if (ul != useLimits_) setUseLimits(ul);
    JointTranslationLimits2D l = limits_;
    in.field("limitsMin", l.min);
    in.field("limitsMax", l.max);
    if (l.min != limits_.min || l.max != limits_.max) setLimits(l);
    bool um = useMotor_;
    in.field("useMotor", um);
    if (um != useMotor_) setUseMotor(um);
    JointMotor2D m = motor_;
    in.field("motorSpeed", m.motorSpeed);
    in.field("maxMotorForce", m.maxMotorTorque);
    if (m.motorSpeed != motor_.motorSpeed || m.maxMotorTorque != motor_.maxMotorTorque) setMotor(m);
}

}  // namespace engine
