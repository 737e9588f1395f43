#pragma once
#include "game/weapons/firearm.h"

namespace game {

// Weapon 21: a rifle with a steady rhythm of strong shots and no reload; the flick fires one
// fast bouncing shot.
class Sniper : public Firearm {
    ENGINE_COMPONENT("Sniper")
public:
    engine::Ref<engine::GameObject> SuperBullet;
    float SpeedUltime = 60;

    static constexpr int kShotEvery = 55;
    static constexpr int kBigShotCooldown = 220;
    static constexpr float kShotDamage = 0.173f;

    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
    static void addToWeapons();
};

}  // namespace game
