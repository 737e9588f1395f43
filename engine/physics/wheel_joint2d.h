#pragma once
#include "engine/physics/joint2d.h"

namespace engine {

// A wheel (the connected body) on a spring suspension of this body (the chassis); the motor turns
// the wheel relative to the chassis (positive: counter-clockwise, which rolls it to the left).
class WheelJoint2D : public Joint2D {
    ENGINE_COMPONENT("WheelJoint2D")
public:
    WheelJoint2D() = default;
    JointSuspension2D suspension() const { return suspension_; }
    void setSuspension(JointSuspension2D s);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);
    float jointTranslation() const;
    float jointLinearSpeed() const;
    float jointSpeed() const;  // degrees per second of the wheel relative to the chassis
    float jointAngle() const;  // degrees
    float motorTorque() const;
    void inspect(Inspector& in) override;

protected:
    b2Joint* create(b2World& world, const Frame& f) override;

private:
    JointSuspension2D suspension_{};
    bool useMotor_ = false;
    JointMotor2D motor_{};
};

}  // namespace engine
