#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/weapons/power_weapon.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Weapon 5, the Scepter: each flick casts the spell drawn beforehand (an attack shot, a shield
// crate or a teleport shot that carries the caster after it) and draws the next; the trail shows
// which spell comes next.
class Baguette : public PowerWeapon {
    ENGINE_COMPONENT("Baguette")
public:
    std::vector<engine::Ref<engine::GameObject>> arrow;
    std::vector<engine::Ref<engine::GameObject>> caisse;
    std::vector<engine::Ref<engine::GameObject>> Teleportation;
    int StatePower = 0;
    float speed = 4;
    engine::Ref<engine::GameObject> Baguet;
    engine::Ref<engine::ParticleSystem> TrailBaguette;
    std::string PowerAbilityTeleport = "whoosh";
    std::string PowerAbilityAttack = "shot";
    std::string PowerAbilityShield = "shield";

    static constexpr int kCooldown = 100;
    static constexpr int kLastSpell = 2;
    enum Spell { Attack = 0, Shield = 1, Teleport = 2 };
    // The trail by the next spell.
    static constexpr engine::Color kSpellColors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}};

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void powerStart() override;

private:
    void cast();
    void colourTrail(engine::Color c);
};

}  // namespace game
