#pragma once
#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 27, the Pickaxe: steered by the stick; each flick brings out the block drawn for it and
// shown on its sign: a TNT crate thrown along the aim (0), a rock (1) or a piston (2) set down
// beside the wielder.
class Pioche : public WeaponBase {
    ENGINE_COMPONENT("Pioche")
public:
    engine::Ref<engine::GameObject> Tnt;
    engine::Ref<engine::GameObject> Rock;
    engine::Ref<engine::GameObject> Piston;
    engine::Ref<engine::GameObject> Logo;
    engine::Ref<engine::GameObject> TntLogo;
    engine::Ref<engine::GameObject> RockLogo;
    engine::Ref<engine::GameObject> PistonLogo;
    int StatePower = 0;  // the next block
    engine::Ref<engine::GameObject> fire;  // kept for the scene's data
    int FireCooldown = 0;                  // kept for the scene's data
    engine::Ref<engine::GameObject> symboleUlt;

    static constexpr int kTnt = 0;
    static constexpr int kRock = 1;
    static constexpr int kPiston = 2;
    static constexpr int kCooldown = 150;
    static constexpr float kThrow = 4;
    static constexpr float kBeside = -2;  // along the pickaxe's own x

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;

private:
    void drawNext();
    engine::GameObject* logoOf(int block) const;
};

}  // namespace game
