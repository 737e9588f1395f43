#pragma once
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 14, the Katana: its flick sets the blade on fire for 150 steps, and while it burns the
// blade is steered ten times as hard.
class katana : public WeaponBase {
    ENGINE_COMPONENT("katana")
public:
    engine::Ref<engine::GameObject> fire;
    int FireCooldown = 0;
    engine::Ref<engine::GameObject> Montagne;  // kept for the scene's data
    int StatePower = 0;                        // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> symboleUlt;

    static constexpr int kCooldown = 375;
    static constexpr int kBurnSteps = 150;
    static constexpr float kBurnBoost = 10;
    static constexpr engine::Color kBurning{1, 1, 1, 0.3f};

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
