#pragma once
#include "game/weapons/firearm.h"

namespace game {

// Weapon 4: a pistol firing magazines of four shots 40 steps apart, then a 110-step reload with
// smoke; the flick fires a spread of three big bullets.
class Gun : public Firearm {
    ENGINE_COMPONENT("Gun")
public:
    engine::Ref<engine::GameObject> SuperBullet;
    engine::Ref<engine::GameObject> SuperBullet1;
    engine::Ref<engine::GameObject> SuperBullet2;
    engine::Ref<engine::GameObject> Fumer;

    static constexpr int kShotEvery = 40;
    static constexpr int kMagazine = 4;
    static constexpr int kReload = 110;
    static constexpr int kBigShotCooldown = 190;
    static constexpr float kSpread = 10;

    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
    static void addToWeapons();
};

}  // namespace game
