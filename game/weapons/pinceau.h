#pragma once
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Weapon 30, the PaintBrush: each flick throws its ink blob along the aim (see Encre). Its trail
// shows the fighter's colour while the next blob is ready. Its aim memory holds during the first
// 75 steps of the reload.
class Pinceau : public WeaponBase {
    ENGINE_COMPONENT("Pinceau")
public:
    int yoyoPower = 0;
    engine::Ref<engine::GameObject> PinceauObj;  // kept for the scene's data
    float speedYoyoPower = 0;                    // kept for the scene's data
    float NewAnchorSpeed = 0;                    // kept for the scene's data
    bool AvantArriere = false;                   // kept for the scene's data
    engine::Ref<engine::ParticleSystem> TrailBaguette;
    engine::Ref<engine::GameObject> Encre;
    float speed = 0;
    engine::Ref<engine::SpriteRenderer> symboleUlt;
    engine::Ref<engine::GameObject> tip;  // the brush tip: where the ink line starts, with the tether joint

    static constexpr int kCooldown = 225;
    static constexpr int kYoyoPower = 30;
    static constexpr float kThrow = 140;
    static constexpr engine::Color kSpent{1, 1, 1, 0};

    static void addToWeapons();
    void setSecondObject(engine::GameObject& second) override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;
};

}  // namespace game
