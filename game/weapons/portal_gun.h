#pragma once
#include <string>

#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 16, the Portal Gun: steered by a force ahead of the gun; each flick fires the next of its
// two portal shots in turn, and where a shot lands its portal opens.
class PortalGun : public WeaponBase {
    ENGINE_COMPONENT("PortalGun")
public:
    engine::Ref<engine::GameObject> SuperBullet1;
    engine::Ref<engine::GameObject> SuperBullet2;
    engine::Vec2 BulletSpeed{};
    float Speed = 0;
    int CoolDownShoot = 0;
    int ShootNumber = 0;  // kept for the scene's data
    int ReloadTime = 0;   // kept for the scene's data
    float speed = 0;      // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> gunsprite;
    std::string PowerAbility1 = "whoosh";
    std::string PowerAbility2 = "whoosh";
    int TimePortal = 0;

    static constexpr int kCooldown = 20;
    // The steering force pulls at this distance ahead of the gun along the aim.
    static constexpr float kLever = 5;

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;

private:
    void fire(engine::GameObject* shot);
};

}  // namespace game
