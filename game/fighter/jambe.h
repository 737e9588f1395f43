#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
class HingeJoint2D;
}  // namespace engine

namespace game {

class PlayerDirection;

// Swings a thigh in the walking rhythm: the two legs of a fighter turn in opposite senses and
// swap when both have swung far enough while the fighter is steered sideways. The knee hinge's
// limits follow the steering so the shin bends the way the fighter goes.
class Jambe : public engine::Component {
    ENGINE_COMPONENT("Jambe")
public:
    engine::Ref<engine::GameObject> jambe2;
    engine::Ref<Jambe> autrejambe;
    engine::Ref<engine::Rigidbody2D> rb;
    float anglejambe = 0;
    float direction = 1;
    int state = 1;
    int time = 0;
    engine::Ref<engine::GameObject> DirectionBras;
    engine::Ref<PlayerDirection> BrasMove;
    float revSpeed = 400;
    engine::Ref<engine::GameObject> pied;
    engine::Vec2 WeaponMoove{};
    // Kept for the scene's data; they change nothing.
    engine::Ref<engine::GameObject> jambe1;
    float MaxSpeed = 0;
    float POWER = 0;
    bool droitier = false;
    static bool moove1;

    // The knee limits for a steering x and a weapon push x; false when the knee keeps its limits.
    static bool kneeLimitsFor(float sx, float wx, int state, float& min, float& max);

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::HingeJoint2D* ownHinge();
    engine::HingeJoint2D* kneeHinge();
    // The hip and knee hinges, kept between steps.
    engine::Ref<engine::HingeJoint2D> hip_;
    engine::Ref<engine::HingeJoint2D> knee_;
};

}  // namespace game
