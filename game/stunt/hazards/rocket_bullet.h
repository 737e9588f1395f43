#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider2D;
}

namespace game {

// A homing rocket: flies straight at its target's position (at most `speed` units per second,
// never past it), turning itself and its launcher's barrel toward it, until it strikes a rider
// limb, which it kicks along its own down direction.
class RocketBullet : public engine::Component {
    ENGINE_COMPONENT("RocketBullet")
public:
    static constexpr int kRiderLayer = 22;

    bool onTarget = false;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> spriteGun;
    float speed = 23;
    float impulse = 500;

    void inspect(engine::Inspector& in) override;

protected:
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
