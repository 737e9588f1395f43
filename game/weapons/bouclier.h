#pragma once
#include <string>

#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 22, the Shield: steered by the stick; its flick fires one of two abilities, drawn anew
// each time it is ready and shown in red for the shock wave: a wave flung out of the shield's face
// (1), or the wall (0): the shield grows 1.7 times, is driven out along the aim for 50 steps with
// the arm and torso held straight, and shrinks back 80 steps after the flick.
class Bouclier : public WeaponBase {
    ENGINE_COMPONENT("Bouclier")
public:
    engine::Ref<engine::GameObject> Bras;
    engine::Ref<engine::GameObject> avantBras;
    engine::Ref<engine::GameObject> Corps;
    int yoyoPower = 0;
    // The next ability (1 shock wave, 0 wall); it hides the skeleton's aim memory, which this
    // weapon lists as YoyoPower.
    int Power = 0;
    engine::Ref<engine::GameObject> Shockwave;
    std::string ShockWave = "whoosh";  // its sound
    float distance = 0;                // arm to shield
    engine::Ref<engine::GameObject> YOYO;  // kept for the scene's data
    float speedYoyoPower = 0;              // kept for the scene's data
    float realVelocity = 0;                // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> ImageIsReady;

    static constexpr int kWall = 0;
    static constexpr int kShockWave = 1;
    static constexpr int kCooldown = 200;
    static constexpr int kWallSteps = 30;
    static constexpr int kShrinkAt = 120;
    static constexpr int kDrivenAbove = 150;
    static constexpr float kGrowth = 1.7f;
    static constexpr float kWallDamping = 10000;
    static constexpr float kDrive = 40;
    static constexpr float kWaveTurn = -90;
    static constexpr engine::Vec2 kWaveImpulse{0, 60};
    static constexpr engine::Color kWaveReady{1, 0, 0, 1};

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;

private:
    void drawNext();
    void setConstraints(int constraints, bool add);
};

}  // namespace game
