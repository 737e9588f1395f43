#pragma once
#include <string>

#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 28: a throwing star in the hand. Three flicks throw stars; the fourth is a dash in which
// the fighter turns invisible and intangible, its star ablaze, for 117 steps.
class Shuriken : public WeaponBase {
    ENGINE_COMPONENT("Shuriken")
public:
    engine::Ref<engine::GameObject> Montagne;  // the star that is thrown
    int NumberShuriken = 0;
    float speed = 0;  // kept for the scene's data
    engine::Ref<engine::GameObject> fire;
    int FireCooldown = 0;
    engine::Ref<engine::GameObject> FireCooldownIndic;
    std::string PowerAbilityUltime = "dash";
    engine::Ref<engine::SpriteRenderer> symboleUlt;

    static constexpr int kThrows = 3;
    static constexpr int kCooldown = 50;
    static constexpr int kDashCooldown = 125;
    static constexpr int kDashSteps = 120;
    static constexpr int kDashEndsAt = 3;
    static constexpr float kThrowSpeed = 21;
    static constexpr float kDashSpeed = 50;
    static constexpr float kDashSteer = 20;

    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
    static void addToWeapons();

protected:
    void weaponStart() override;

private:
    void setOwnColliders(bool on);
};

}  // namespace game
