#include "game/weapons/arc.h"
#include "game/weapons/baguette.h"
#include "game/weapons/arrow.h"
#include "game/weapons/ball.h"
#include "game/weapons/bazouka.h"
#include "game/weapons/bomb.h"
#include "game/weapons/bomb_explosion.h"
#include "game/weapons/boot.h"
#include "game/weapons/boomerang.h"
#include "game/weapons/bouclier.h"
#include "game/weapons/explosion.h"
#include "game/weapons/faux.h"
#include "game/weapons/gauntlet.h"
#include "game/weapons/grappin.h"
#include "game/weapons/guitarre.h"
#include "game/weapons/gun.h"
#include "game/weapons/hache.h"
#include "game/weapons/hammer.h"
#include "game/weapons/ice_cream.h"
#include "game/weapons/infinity_gauntlet.h"
#include "game/weapons/iron_hand.h"
#include "game/weapons/katana.h"
#include "game/weapons/knife.h"
#include "game/weapons/lance.h"
#include "game/weapons/lancier.h"
#include "game/weapons/lightsab.h"
#include "game/weapons/montagne.h"
#include "game/weapons/montagne_app.h"
#include "game/weapons/pinceau.h"
#include "game/weapons/pioche.h"
#include "game/weapons/portal_gun.h"
#include "game/weapons/rebond_laser.h"
#include "game/weapons/sci.h"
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
        // Portals, the grapnel and ink; their pooled portals, shots and ink register beside them.
        PortalGun::addToWeapons();
        grappin::addToWeapons();
        Pinceau::addToWeapons();
        // Blades, the axe, lances and the lightsaber (with its lightning).
        Knife::addToWeapons();
        katana::addToWeapons();
        Faux::addToWeapons();
        SCi::addToWeapons();
        Hache::addToWeapons();
        Lance::addToWeapons();
        Lancier::addToWeapons();
        lightsab::addToWeapons();
        // Melee weapons that raise objects, with what rises.
        IceCream::addToWeapons();
        Boot::addToWeapons();
        Guitarre::addToWeapons();
        Bouclier::addToWeapons();
        Pioche::addToWeapons();
        Montagne::addToWeapons();
        MontagneApp::addToWeapons();
        // Random powers; the Scepter's teleport shot and the Gauntlet's slow-time field register
        // beside them.
        Baguette::addToWeapons();
        InfinityGauntlet::addToWeapons();
        IronHand::addToWeapons();
        return true;
    }();
    (void)installed;
}

}  // namespace game
