#include "game/weapons/hammer.h"
#include "game/weapons/sword.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void installWeaponBehaviours() {
    static const bool installed = [] {
        Sword::addToWeapons();
        Hammer::addToWeapons();
        return true;
    }();
    (void)installed;
}

}  // namespace game
