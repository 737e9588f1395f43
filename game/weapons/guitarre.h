#pragma once
#include <array>
#include <string>

#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 13, the Guitar: steered by the stick, it plays one of three attacks per flick, drawn at
// random and shown by the indicator's colour: a laser beam out of its side with the guitar held
// still (0), a gust that lifts the other fighter (1), or a cloud of notes that hangs where it was
// played (2).
class Guitarre : public WeaponBase {
    ENGINE_COMPONENT("Guitarre")
public:
    engine::Ref<engine::GameObject> Laser;
    engine::Ref<engine::GameObject> UpSouffle;
    engine::Ref<engine::GameObject> RandomAttackNote;
    int StatePower = 0;  // the next attack
    int CountLaserBlock = 0;
    engine::Ref<engine::GameObject> Baguet;  // kept for the scene's data
    float speed = 0;                         // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> symboleUlt;
    std::string PowerAbilityATTACK = "whoosh";
    std::string PowerAbilityMONTE = "whoosh";
    std::string PowerAbilitySTAGNE = "whoosh";

    static constexpr int kLaser = 0;
    static constexpr int kGust = 1;
    static constexpr int kNotes = 2;
    static constexpr int kCooldown = 150;
    static constexpr int kHeldAbove = 60;
    static constexpr int kLaserBlock = 80;
    static constexpr float kLaserTurn = -90;
    // The indicator by the next attack.
    static constexpr std::array<engine::Color, 3> kReady{
        engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{1, 0, 1, 1}};

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;

private:
    void drawNext();
    // The beam's pose: out of the guitar's side, on the far side from the fighter either way round.
    float laserRotation() const;
};

}  // namespace game
