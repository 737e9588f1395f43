#pragma once
#include "game/weapons/charge_bar_weapon.h"

namespace game {

// Weapon 2: a hammer steered by its own force. Its dash spins it: the head is driven one way or
// the other by the sense of the flick, and its knockback field pushes what comes close.
class Hammer : public ChargeBarWeapon {
    ENGINE_COMPONENT("Hammer")
public:
    static constexpr float kKnockBackForce = 1035;
    static constexpr float kKnockBackRadius = 1.1f;

    void inspect(engine::Inspector& in) override;
    static void addToWeapons();

protected:
    void chargeStart() override;
    void clearPowerhit() override;
    void dashMove() override;
    void restMove() override;
};

}  // namespace game
