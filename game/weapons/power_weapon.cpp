/*
 * Supplies what the weapons with drawn powers share. During building, ownedObject and keep gather
 * in owned_ the objects that sit under the weapon; at the start weaponStart releases them together
 * and hands over to powerStart. placeAtWeapon can then bring such an object back to the weapon's
 * pose.
 */
#include "game/weapons/power_weapon.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

int PowerWeapon::drawPower(int last) { return engine::Random::rangeInclusive(0, last); }

engine::GameObject& PowerWeapon::ownedObject(const WeaponBuild& b, const std::string& templ, const std::string& name) {
    engine::GameObject& o = b.kit.pooled(templ, name, &b.object);
    owned_.push_back(o);
    return o;
}

void PowerWeapon::keep(engine::GameObject& o) { owned_.push_back(o); }

// Not added to owned_, so a look stays attached when the others are released.
engine::GameObject& PowerWeapon::ownedLook(const WeaponBuild& b, const char* member, const std::string& name) {
    return b.kit.lookChild(b.object, name, b.entry.child(member), false);
}

void PowerWeapon::setUp(PowerWeapon& w, const WeaponBuild& b) {
    b.kit.setUp(w, b.object, b.entry);
    w.facing = b.kit.facing;
}

void PowerWeapon::weaponStart() {
    // Released before powerStart, so the subclass's hook finds these objects already free.
    WeaponPool::release(owned_);
    powerStart();
}

void PowerWeapon::placeAtWeapon(engine::GameObject& o, float turn) {
    WeaponPool::respawn(o, transform().position().xy(), transform().rotation() + turn);
}

}  // namespace game
