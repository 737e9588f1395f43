#pragma once
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace game {

// Weapon 17, the Sickle: its flick casts a wide field around the blade that shrinks for 100 steps
// while following it, and turns the wielder into a ghost for the first 50 of them (its weapon
// stays solid).
class Faux : public WeaponBase {
    ENGINE_COMPONENT("Faux")
public:
    engine::Ref<engine::GameObject> ObjectEnvoi;
    engine::Ref<engine::Rigidbody2D> Bras;
    float masseCopy = 0;       // kept for the scene's data
    bool StopContinue = false;  // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> symboleUlt;

    static constexpr int kCooldown = 370;
    static constexpr int kShrinkUntil = 270;
    static constexpr int kGhostUntil = 320;
    static constexpr float kFieldRadius = 15;
    static constexpr float kShrinkPerStep = 0.16f;

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;

private:
    engine::CircleCollider2D* field() const;
    void setRadius(float radius);
};

}  // namespace game
