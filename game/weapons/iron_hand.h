#pragma once
#include <string>

#include "engine/core/ref.h"
#include "game/weapons/power_weapon.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PlayerDirection;

// Weapon 29, the Iron Hand: a flame thrower that puffs fire for a while, a flight that pushes the
// fighter opposite to the vertical part of the flick, or a laser shot; the indicator shows which
// power the next flick fires.
class IronHand : public PowerWeapon {
    ENGINE_COMPONENT("IronHand")
public:
    engine::Ref<engine::GameObject> Laser;
    engine::Ref<engine::GameObject> Flamme;
    engine::Ref<engine::GameObject> FlammeEffect;
    engine::Ref<engine::GameObject> Propulsion;
    int StatePower = 0;
    engine::Ref<PlayerDirection> DirIronHand;  // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> Indic;
    bool flametrow = false;
    bool Flight = false;
    engine::Ref<engine::Rigidbody2D> Corps;
    engine::Vec2 FlightDir{};  // kept for the scene's data
    std::string PowerAbilityFly = "dash";
    std::string PowerAbilityFire = "explosion";
    std::string PowerAbilityLaser = "laserBounce";
    float speed = 0;  // kept for the scene's data

    enum Ability { Flame, Fly, LaserShot };
    static constexpr int kLastPower = 2;
    static constexpr int kCooldown = 140;
    static constexpr int kFlightCooldown = 100;
    static constexpr int kPuffEvery = 15;
    static constexpr int kFlameUntil = 30;
    static constexpr int kRotationFreeAt = 125;
    static constexpr int kFlightFrom = 21;
    static constexpr int kFlightUntil = 20;
    static constexpr float kFlightForce = 270;
    static constexpr float kPuffImpulse = 40;
    static constexpr float kLaserImpulse = 140;
    static constexpr float kTurn = -90;  // flame, puffs and jet leave along the fist
    static constexpr engine::Color kPowerColors[3] = {{1, 0, 0, 0.9f}, {0, 1, 0, 0.9f}, {1, 0, 1, 0.9f}};
    static constexpr engine::Color kUsed{1, 1, 1, 0.5f};

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void powerStart() override;

private:
    void use();
    void flame();
    void flight();
    void freezeRotation(bool frozen);
};

}  // namespace game
