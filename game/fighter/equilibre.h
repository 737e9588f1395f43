#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

// Turns a torso part back upright every step; a hit's stun switches it off for a while.
class Equilibre : public engine::Component {
    ENGINE_COMPONENT("Equilibre")
public:
    engine::Ref<engine::Rigidbody2D> rb2D;
    float revSpeed = 0;
    float stun = 0;
    float rot = 0;
    engine::Ref<Equilibre> equil;
    // Kept for the scene's data; they change nothing.
    engine::Ref<engine::Rigidbody2D> rg;
    bool jump = false;
    float Epel = 0;

    // Corrective angular speed (degrees per second) for a body turned by `degrees`.
    static float correctionFor(float degrees);

    void awake() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
