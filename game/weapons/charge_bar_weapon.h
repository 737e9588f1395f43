#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace engine {
class LineRenderer;
}

namespace game {

class Jambe;
struct WeaponBuild;

// The charge-bar family (Sword, Hammer): no cooldown; a bar beside the weapon refills on a timer
// and a flick with a full bar launches a dash that drains it. The legs swing with the weapon's
// push. Each member says how the dash and the rest of the time move the weapon.
class ChargeBarWeapon : public WeaponBase {
public:
    int RecupHit = 0;      // dash steps left
    float speed2 = 40;     // dash speed
    float Propulsion = 0;  // charge: 0 empty ... -3.4 full
    float PropulsionPower = 0;  // kept for the scene's data
    engine::Color Base = engine::Color::white();
    bool zeroAtteintGaz = false;  // emptied by a dash and not yet full again
    bool playerPress = false;     // kept for the scene's data
    engine::Ref<engine::GameObject> Gaz;
    engine::Ref<engine::LineRenderer> SwordCharge;
    engine::Ref<engine::GameObject> Jambe1;
    engine::Ref<engine::GameObject> Jambe2;
    engine::Ref<Jambe> Jambecode1;
    engine::Ref<Jambe> Jambecode2;
    engine::Vec2 Powerhit{};  // aim memory, twice the raw aim

    static constexpr float kFull = -3.4f;
    static constexpr int kDashSteps = 100;
    // While RecupHit is at least this the stick is not read.
    static constexpr int kDashAimSteps = 30;
    static constexpr float kDashRise = 0.07f;
    static constexpr float kFirstTick = 0.7f;
    static constexpr float kTickEvery = 0.4f;

    // One refill tick: lower by `step`, clamped at full once past it.
    static float refilled(float propulsion, float step) { return propulsion > kFull ? propulsion - step : kFull; }
    // The bar is point 1 of the line at (0, propulsion, 0) in the line's frame.
    static void drawBar(engine::LineRenderer* line, float propulsion);

    void fixedUpdate() override;

    // The builders' common part: side, body, dash speed, legs, jet and bar from the entry.
    static void setUp(ChargeBarWeapon& w, const WeaponBuild& b);

protected:
    void weaponStart() override;
    virtual void chargeStart() {}
    virtual float tickStep() const { return 0.35f; }
    // Step 6: when the emptied bar stops the push.
    virtual void clearPowerhit() = 0;
    // A dash step while the bar still holds charge.
    virtual void dashMove() = 0;
    // Steps with no dash under way.
    virtual void restMove() {}

    void refillTick();
    void setGaz(bool on);
    void inspectCharge(engine::Inspector& in);
};

}  // namespace game
