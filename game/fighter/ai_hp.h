#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace game {

class PlayerDirection;
class barre;

// A survival chaser's life: it faces where it steers, hurts the first player once on touch, dies
// from a weapon hit (scoring a point) and switches itself off a few facing ticks later so that its
// pool can send it again, a little faster each time.
class Ai_HP : public engine::Component {
    ENGINE_COMPONENT("Ai_HP")
public:
    engine::Ref<PlayerDirection> MouvementAi;
    bool HasTouch = false;
    engine::Ref<engine::Rigidbody2D> rb;
    float angleRot = 0;
    int time = 3;
    engine::Ref<engine::GameObject> yeuxNormal;
    engine::Ref<engine::GameObject> yeuxMort;
    engine::Ref<barre> JoueurVIe;

    // A reused chaser gains this much hand speed, up to the cap.
    static constexpr float kSpeedGain = 0.5f;
    static constexpr float kSpeedCap = 7.5f;
    // Health a touch costs the player, and facing ticks between death and removal.
    static constexpr float kTouchDamage = 0.15f;
    static constexpr int kDeathTicks = 3;

    // The facing tick: every 0.4 s from 0.7 s after start.
    void fixeJoueur();

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void inspect(engine::Inspector& in) override;

private:
    void die();
    void showEyes(bool alive);
};

}  // namespace game
