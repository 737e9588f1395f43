#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "game/weapons/power_weapon.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class MeteoreApparition;
class PlayerDirection;

// Weapon 23, the Infinity Gauntlet: six powers drawn at random and shown by the stone's colour:
// a protection bubble, a black hole, a meteor shower, a slow-time field, scrambled controls for
// every other fighter and a ray. Whatever a power leaves running ends with the round.
class InfinityGauntlet : public PowerWeapon {
    ENGINE_COMPONENT("InfinityGauntlet")
public:
    engine::Ref<engine::GameObject> Ralentissement;
    engine::Ref<engine::GameObject> TrouNoir;
    engine::Ref<engine::GameObject> Protection;
    engine::Ref<engine::GameObject> Rayon;
    int StatePower = 0;
    engine::Ref<MeteoreApparition> MeteorLOL;
    engine::Ref<engine::SpriteRenderer> ImageCrystale;
    engine::Ref<engine::SpriteRenderer> ImageReflet;
    engine::Ref<PlayerDirection> DirCode;
    float DirxLol = 0, DiryLol = 0;
    bool ChangePlayer = false;
    // Kept for the scene's data.
    float speed = 0;
    engine::Ref<engine::GameObject> Baguet;
    engine::Ref<engine::GameObject> ParentStick;
    engine::Ref<engine::GameObject> PositionPlayyer;
    engine::Vec3 DistanceToTeleport{};
    engine::Ref<engine::GameObject> pied;
    bool Bigger = false;

    enum Ability { ProtectionPower, BlackHole, Meteors, SlowTime, Scramble, Ray };
    static constexpr int kLastPower = 5;
    static constexpr int kCooldown = 200;
    static constexpr int kMeteorsUntil = 30;   // the shower stops when the cooldown comes down here
    static constexpr int kScrambleUntil = 100;  // and the scrambled controls here
    static constexpr float kDeviation = 5;
    static constexpr float kBlackHoleImpulse = 10;
    static constexpr float kRayImpulse = 300;
    static constexpr engine::Color kStoneColors[6] = {{1, 0, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1},
                                                      {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0.5f, 0, 1}};

    static void addToWeapons();
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;
    void inspect(engine::Inspector& in) override;

    // Everything a power left running stops: the shower, the slow-time field and the scrambled
    // controls (every deviation it wrote back to zero).
    void endPowers();

protected:
    void powerStart() override;

private:
    void use();
    void scramble();
    void unscramble();
    std::vector<engine::Ref<PlayerDirection>> scrambled_;
    bool roundOver_ = false;
};

}  // namespace game
