#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

// A blast that grows by one unit of scale every step from `taille` and shoves what it meets; the
// first fighter it reaches takes its push, after which it pushes nothing and holds its size for
// 198 steps. Each time it is switched on it starts again from its first size, solid.
class explosion : public engine::Component {
    ENGINE_COMPONENT("explosion")
public:
    engine::Ref<engine::CircleCollider2D> collision;
    engine::Ref<engine::Rigidbody2D> rbjoueur1;  // kept for the scene's data
    engine::Ref<engine::Rigidbody2D> rbjoueur2;
    bool STOP = false;
    int timeToReset = 0;
    int timeToActivate = 0;
    float taille = 1;
    float push = 0;  // impulse given to the first fighter part it reaches, away from its centre

    static constexpr int kPauseSteps = 200;

    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

    static void addToWeapons();

private:
    void touched(engine::GameObject& other, engine::Rigidbody2D* body, bool trigger);
    float firstSize_ = 1;
    bool sized_ = false;
};

}  // namespace game
