#pragma once
#include "game/weapons/weapon_base.h"

namespace engine {
class HingeJoint2D;
}

namespace game {

class PlayerDirection;

// Weapon 9: two gloves. While the fighter has touched the ground lately the free hand follows the
// stick too; the flick charges both gloves forward and then fires them off as rocket punches,
// leaving the hands bare until the gloves come back.
class Gauntlet : public WeaponBase {
    ENGINE_COMPONENT("Gauntlet")
public:
    engine::Ref<engine::GameObject> bras;  // kept for the scene's data
    float SecondAngle = 0;                 // kept for the scene's data
    float speed = 30;
    float speedMain = 1000;
    float Distance = 0;  // kept for the scene's data
    engine::Ref<engine::HingeJoint2D> BoomGrab;
    float Veloce = 0;  // kept for the scene's data
    engine::Ref<engine::GameObject> AutreMain;
    engine::Ref<engine::GameObject> AutreGloves;
    int UltTime = 0;
    engine::Ref<engine::SpriteRenderer> imageGant;
    engine::Ref<engine::SpriteRenderer> autreImageGant;
    engine::Ref<PlayerDirection> Directionplayer;
    engine::Ref<engine::GameObject> Propulse1;
    engine::Ref<engine::GameObject> Propulse2;
    engine::Ref<engine::GameObject> PunchJet1;
    engine::Ref<engine::GameObject> PunchJet2;

    static constexpr float kKnockBackForce = 1060;
    static constexpr float kKnockBackRadius = 1.1f;
    static constexpr int kUltSteps = 150;
    static constexpr int kCooldown = 239;
    static constexpr int kChargeAbove = 121;
    static constexpr int kLaunchAt = 119;
    static constexpr int kBackAt = 80;
    static constexpr float kPunchSpeed = 25;

    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
    void setSecondObject(engine::GameObject& other) override;
    static void addToWeapons();

protected:
    void weaponStart() override;

private:
    void showGloves(bool shown);
    void punch(engine::GameObject* jet, engine::GameObject& glove, float rotation);
};

}  // namespace game
