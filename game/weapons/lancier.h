#pragma once
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 24, the Spear: held in both hands, the front arm steered along the stick and the back arm
// pulled the other way; its flick throws a spear along the aim.
class Lancier : public WeaponBase {
    ENGINE_COMPONENT("Lancier")
public:
    engine::Ref<engine::GameObject> Montagne;  // the thrown spear
    engine::Ref<engine::Rigidbody2D> Bras;
    engine::Ref<engine::Rigidbody2D> AutreBras;
    float ReculLance = 0;
    engine::Ref<engine::Rigidbody2D> Corps;  // kept for the scene's data
    bool StopContinue = false;               // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> symboleUlt;

    static constexpr int kCooldown = 200;
    static constexpr float kThrow = 25;

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;
};

}  // namespace game
