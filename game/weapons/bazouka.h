#pragma once
#include "game/weapons/firearm.h"

namespace engine {
class HingeJoint2D;
}

namespace game {

// Weapon 26: a rocket launcher. Rockets leave along the tube's -y with a kick; the flick fires a big
// rocket whose recoil kicks the holder back for five steps, or, fired downwards, lifts them for ten.
class Bazouka : public Firearm {
    ENGINE_COMPONENT("Bazouka")
public:
    engine::Ref<engine::GameObject> SuperBullet;
    float SpeedBull = 20;
    float SpeedUltime = 0;  // kept for the scene's data
    engine::Ref<engine::HingeJoint2D> mainHing;
    float limitBras = 0;  // kept for the scene's data
    engine::Ref<engine::GameObject> SuperShootParticle;
    int PowerRecul = 0;

    static constexpr int kShotEvery = 60;
    static constexpr int kBigShotCooldown = 220;
    static constexpr int kKickUntil = 216;  // sideways: five steps
    static constexpr int kLiftUntil = 211;  // downwards: ten steps
    static constexpr int kReleaseAt = 170;
    static constexpr int kKick = 20;
    static constexpr int kLift = 35;
    static constexpr float kRocketDamage = 0.15f;
    static constexpr float kRocketScale = 1.3f;

    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
    static void addToWeapons();

protected:
    void firearmStart() override;
};

}  // namespace game
