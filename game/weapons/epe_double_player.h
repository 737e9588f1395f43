#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace game {

class LeftJoystick;
class RightJoystick;

// A stand-alone sword of the charge-bar family that a scene may place on its own: it moves itself
// along its side's stick, dashes on a flick with a nearly full bar, and pushes whatever it strikes,
// freezing for a while after a clash with another weapon.
class EpeDoublePlayer : public engine::Component {
    ENGINE_COMPONENT("EpeDoublePlayer")
public:
    engine::Vec2 direction{};
    engine::Vec2 Powerhit{};
    bool PowerhitReady = false;
    bool directionChosen = false;
    float speed = 10;
    float speed2 = 40;
    float chargePower = 0;  // kept for the scene's data
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Rigidbody2D> rbautre;  // the last body pushed
    float chocpower = 1;
    int choctime = 0;  // steps the sword stays still after a clash
    float Propulsion = 0;
    float PropulsionPower = 0;  // kept for the scene's data
    bool active = true;
    int RecupHit = 0;
    int timeFirsAtt = 0;
    int randomAttackAi = 0;  // kept for the scene's data
    engine::Ref<engine::LineRenderer> SwordCharge;
    engine::Ref<engine::GameObject> collision;  // hit sparks
    engine::Ref<engine::GameObject> Gaz;
    engine::Color Base = engine::Color::white();
    bool zeroAtteintGaz = false;
    bool playerPress = false;  // kept for the scene's data
    bool PlayerOneOrTwo = false;
    engine::Ref<engine::GameObject> SoundSource;  // kept for the scene's data
    engine::Ref<LeftJoystick> leftJoystick;
    engine::Ref<RightJoystick> rightJoystick;

    static constexpr float kTickStep = 0.3f;
    static constexpr float kDashThreshold = -3.1f;
    static constexpr int kMaxClashSteps = 70;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Vec2 stick() const;
    // Re-triggers the sparks at p; false when they were already showing.
    bool sparks(engine::Vec2 p);
};

}  // namespace game
