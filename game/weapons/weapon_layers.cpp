#include "game/weapons/weapon_layers.h"

#include "engine/physics/physics2d.h"

namespace game {

void WeaponLayers::applyDuelMatrix() {
    using engine::Physics2D;
    for (bool second : {false, true}) {
        const int own[] = {body(second), weapon(second), leap(second)};
        // A fighter's parts, weapons and leap parts never touch each other.
        for (int a : own)
            for (int b : own) Physics2D::IgnoreLayerCollision(a, b);
        // Against the other fighter everything touches.
        const int other[] = {body(!second), weapon(!second), leap(!second)};
        for (int a : own)
            for (int b : other) Physics2D::IgnoreLayerCollision(a, b, false);
    }
    for (int l : {kBlueBody, kBlueWeapon, kRedBody, kRedWeapon, kBlueLeap, kRedLeap, kIntangible})
        Physics2D::IgnoreLayerCollision(kIntangible, l);
}

}  // namespace game
