#include "game/weapons/arc.h"
#include "game/weapons/arrow.h"
#include "game/weapons/ball.h"
#include "game/weapons/bazouka.h"
#include "game/weapons/bomb.h"
#include "game/weapons/bomb_explosion.h"
#include "game/weapons/boomerang.h"
#include "game/weapons/explosion.h"
#include "game/weapons/gauntlet.h"
#include "game/weapons/gun.h"
#include "game/weapons/hammer.h"
#include "game/weapons/rebond_laser.h"
#include "game/weapons/shuriken.h"
#include "game/weapons/sniper.h"
#include "game/weapons/sword.h"
#include "game/weapons/weapon_registry.h"
#include "game/weapons/yoyo.h"

namespace game {

void installWeaponBehaviours() {
    static const bool installed = [] {
        Sword::addToWeapons();
        Hammer::addToWeapons();
        // Thrown and returning weapons.
        Boomerang::addToWeapons();
        Yoyo::addToWeapons();
        Gauntlet::addToWeapons();
        Shuriken::addToWeapons();
        bomb::addToWeapons();
        BombExplosion::addToWeapons();
        explosion::addToWeapons();
        // Bow and firearms.
        Arc::addToWeapons();
        Gun::addToWeapons();
        Sniper::addToWeapons();
        Bazouka::addToWeapons();
        arrow::addToWeapons();
        ball::addToWeapons();
        rebondLaser::addToWeapons();
        return true;
    }();
    (void)installed;
}

}  // namespace game
