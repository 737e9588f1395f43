#pragma once
#include "game/weapons/charge_bar_weapon.h"

namespace game {

// Weapon 1: a sword hanging from the hand. Its dash carries the blade straight along the flick.
class Sword : public ChargeBarWeapon {
    ENGINE_COMPONENT("Sword")
public:
    void inspect(engine::Inspector& in) override;
    static void addToWeapons();

protected:
    void clearPowerhit() override;
    void dashMove() override;
};

}  // namespace game
