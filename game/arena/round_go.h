#pragma once
#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

// A rotating arena element. It waits 150 physics steps after the round starts, then turns by
// `turnSpeed` degrees every step, in a sense drawn once before its first frame.
class roundGo : public engine::Component {
    ENGINE_COMPONENT("roundGo")
public:
    engine::Ref<engine::Rigidbody2D> rb;  // kept for the editor; the turn does not need it
    float turnSpeed = 1.0f;               // degrees per physics step
    int time = 0;
    int sens = 0;

    static constexpr int kStartDelaySteps = 150;

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::Rigidbody2D> body_;  // this object's body, kept between steps
};

}  // namespace game
