#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class PlayerDirection;

// A foot: while it rests on the ground it lifts the fighter's body at a constant speed (for at most
// 101 steps per touch) and keeps upward steering and the abilities available.
class Pied : public engine::Component {
    ENGINE_COMPONENT("Pied")
public:
    engine::Ref<engine::Rigidbody2D> rg;
    engine::Ref<engine::Rigidbody2D> rgPied;
    engine::Vec2 jump{};
    bool haut = false;
    float puissanceJump = 0;
    bool IsPlayer = true;  // kept for the scene's data
    engine::Ref<PlayerDirection> DirectionJoueur;
    int TimeControll = 0;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onCollisionStay2D(const engine::Collision2D& collision) override;
    void onCollisionExit2D(const engine::Collision2D& collision) override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
