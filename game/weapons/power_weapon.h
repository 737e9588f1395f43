#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace game {

struct WeaponBuild;

// The weapons that draw their next power at random (Scepter, Infinity Gauntlet, Iron Hand): the
// draw itself, the objects they spawn (built under the weapon, free of it once the round starts)
// and the fighter's mirror image for turns and impulses given in the weapon's own frame.
class PowerWeapon : public WeaponBase {
public:
    // +1 for the first fighter, -1 for its mirror image: a turn or a sideways push in the weapon's
    // own frame is mirrored with the fighter's geometry.
    float facing = 1;

    // A uniform draw from 0..last, both ends included.
    static int drawPower(int last);

    // An object of the file's templates built under the weapon, kept by it until the round starts.
    engine::GameObject& ownedObject(const WeaponBuild& b, const std::string& templ, const std::string& name);
    // Any other object built under the weapon that must leave it when the round starts.
    void keep(engine::GameObject& o);
    // A look child of the weapon from the entry's member, switched off.
    engine::GameObject& ownedLook(const WeaponBuild& b, const char* member, const std::string& name);
    // The common part of the builders: side, body, aim strength, sound, facing.
    static void setUp(PowerWeapon& w, const WeaponBuild& b);

protected:
    void weaponStart() override;
    virtual void powerStart() {}

    engine::Vec2 mirrored(engine::Vec2 local) const { return {local.x * facing, local.y}; }
    float turned(float degrees) const { return degrees * facing; }
    // Off, placed at the weapon's pose turned by `turn` (already mirrored), on again.
    void placeAtWeapon(engine::GameObject& o, float turn = 0);

private:
    std::vector<engine::Ref<engine::GameObject>> owned_;
};

}  // namespace game
