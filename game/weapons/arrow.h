#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

// An arrow: it points along its flight until it touches something, then sticks at that angle and
// vanishes, with its explosion, 7 steps after the first touch. Later touches keep the count-down.
class arrow : public engine::Component {
    ENGINE_COMPONENT("arrow")
public:
    engine::Ref<engine::Rigidbody2D> rb;
    float angleRot = 90;  // the sprite's own angle to its flight, degrees
    bool HasTouch = false;
    int TimeDestroy = 0;
    bool DestroyOnHit = false;  // kept for the scene's data
    int time = 0;               // kept for the scene's data
    engine::Ref<engine::GameObject> shootExplosion;

    static constexpr int kStickSteps = 8;

    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;

    static void addToWeapons();
};

}  // namespace game
