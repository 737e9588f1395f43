#pragma once
#include <vector>

#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 15: a bomb in the hand, black while the next one is ready. The flick lobs a bomb from the
// pool along the aim with a spin; its fuse (BombExplosion) sets its blast off when it runs out.
class bomb : public WeaponBase {
    ENGINE_COMPONENT("bomb")
public:
    std::vector<engine::Ref<engine::GameObject>> SuperBullet;  // the bombs
    engine::Vec2 BulletSpeed{};
    float Speed = 10;
    int CoolDownShoot = 0;
    int ShootNumber = 0;  // kept for the scene's data
    int ReloadTime = 0;   // kept for the scene's data
    float speed = 0;
    engine::Ref<engine::SpriteRenderer> gunsprite;

    static constexpr int kCooldown = 90;

    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
    static void addToWeapons();

protected:
    void weaponStart() override;
};

}  // namespace game
