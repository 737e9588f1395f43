#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

// One arrow of a volley: flies straight at `target` and sticks, tilted, in the first rider
// limb or platform it meets.
class ArrowScript : public engine::Component {
    ENGINE_COMPONENT("ArrowScript")
public:
    float moveSpeed = 1000;  // velocity = direction x moveSpeed x physics step length
    engine::Ref<engine::Rigidbody2D> rg2d;
    engine::Ref<engine::GameObject> target;
    engine::Vec3 direction{};
    bool stuck = false;

    void inspect(engine::Inspector& in) override;

protected:
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
