#pragma once
#include <string>

#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace engine {
class BoxCollider2D;
class HingeJoint2D;
}  // namespace engine

namespace game {

class CollisionWeapon;

// Weapon 25, the Lightsaber: two single sabres, one in each hand; each flick joins them into one
// double-bladed sabre (longer, harder hitting, free to spin all the way round) or splits it again.
// Every second the main sabre may charge a power (lightning, 1 in 15, or a force push, 1 in 15)
// that the next flick releases along the aim.
class lightsab : public WeaponBase {
    ENGINE_COMPONENT("lightsab")
public:
    engine::Ref<engine::GameObject> doubleSabre;
    engine::Ref<engine::GameObject> doubleSabreApp;
    bool MainSabre = false;
    bool DoubleActive = false;
    engine::Ref<engine::GameObject> AutreSabre;
    engine::Ref<CollisionWeapon> saberStat;
    engine::Ref<engine::HingeJoint2D> mainHing;
    engine::Ref<engine::GameObject> forceEclair;
    engine::Ref<engine::GameObject> forceEclairPower;
    engine::Ref<engine::GameObject> forcePunch;
    engine::Ref<engine::GameObject> forcePunchPower;
    int power = 0;
    bool powerAcitavtion = false;
    engine::Ref<engine::GameObject> fire;      // kept for the scene's data
    int FireCooldown = 0;                      // kept for the scene's data
    engine::Ref<engine::GameObject> Montagne;  // kept for the scene's data
    int StatePower = 0;                        // kept for the scene's data
    std::string PowerAbilityElectric = "shield";
    std::string PowerAbilityForcePunch = "explosion";

    static constexpr int kCooldown = 10;
    static constexpr int kLightning = 3;
    static constexpr int kForcePush = 5;
    static constexpr int kLastDraw = 14;
    static constexpr float kSpin = 15;

    // One form of the blade: its collider, its strike and how far it may turn in the hand.
    struct Form {
        engine::Vec2 offset, size;
        float damage, member, smallMember, weapon;
        float limit;
    };
    static constexpr Form kSingle{{0, -0.0724f}, {0.27f, 5.011055f}, 0.03f, 15, 20, 5, 90};
    static constexpr Form kDouble{{0, -1.610428f}, {0.27f, 8.0871f}, 0.068f, 20, 25, 7, 180};

    static void addToWeapons();
    void setSecondObject(engine::GameObject& second) override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

    // The repeating draw of a power (main sabre, every second).
    void PowerRandom();

protected:
    void weaponStart() override;

private:
    void toggleForm();
    void applyForm(const Form& f);
    void release(engine::GameObject* power, const std::string& clip, float volume);
};

}  // namespace game
