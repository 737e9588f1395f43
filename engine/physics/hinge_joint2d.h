#pragma once
#include "engine/physics/joint2d.h"

namespace engine {

// A pin: the two bodies turn about the anchor. jointAngle is the connected body's rotation relative
// to this body minus the reference angle (their relative rotation when the joint was made).
class HingeJoint2D : public Joint2D {
    ENGINE_COMPONENT("HingeJoint2D")
public:
    HingeJoint2D() = default;
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D limits);  // degrees
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);
    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    float referenceAngle() const { return referenceAngle_; }
    float motorTorque() const;
    void inspect(Inspector& in) override;

protected:
    b2Joint* create(b2World& world, const Frame& f) override;

private:
    bool useLimits_ = false;
    JointAngleLimits2D limits_{};
    bool useMotor_ = false;
    JointMotor2D motor_{};
    float referenceAngle_ = 0;
};

}  // namespace engine
