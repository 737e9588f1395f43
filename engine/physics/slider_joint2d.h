#pragma once
#include "engine/physics/joint2d.h"

namespace engine {

// The connected body slides along a line through the anchor at `angle` (world degrees when the
// joint is made) without turning relative to this body.
class SliderJoint2D : public Joint2D {
    ENGINE_COMPONENT("SliderJoint2D")
public:
    SliderJoint2D() = default;
    float angle() const { return angle_; }
    void setAngle(float degrees);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointTranslationLimits2D limits() const { return limits_; }
    void setLimits(JointTranslationLimits2D limits);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }  // units/s and N
    void setMotor(JointMotor2D motor);
    float jointTranslation() const;
    float jointSpeed() const;
    void inspect(Inspector& in) override;

protected:
    b2Joint* create(b2World& world, const Frame& f) override;

private:
    float angle_ = 0;
    bool useLimits_ = false;
    JointTranslationLimits2D limits_{};
    bool useMotor_ = false;
    JointMotor2D motor_{};
};

}  // namespace engine
