#pragma once
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace engine {
class LineRenderer;
}

namespace game {

// Weapon 12, the Dagger: series of three slashes 20 steps apart, each leaving a fading trace and
// throwing the blade that carries its wielder (when the last one is back); after the third the
// series reloads for 250 steps. Its aim memory holds during the first 50 steps of the reload.
class Knife : public WeaponBase {
    ENGINE_COMPONENT("Knife")
public:
    int numberOfUlt = 0;
    engine::Ref<engine::LineRenderer> TraceKnife;
    int timeSlach = 0;
    engine::Ref<engine::GameObject> SliceKnife;
    float speedYoyoPower = 0;  // kept for the scene's data
    float distance = 0;        // kept for the scene's data
    engine::Ref<engine::SpriteRenderer> ImageIsReady;

    static constexpr int kSlashCooldown = 20;
    static constexpr int kSeries = 3;
    static constexpr int kSeriesCooldown = 250;
    static constexpr int kTraceSteps = 30;
    static constexpr float kThrow = 50;
    static constexpr float kKnockBackForce = 1006;
    static constexpr float kKnockBackRadius = 1.2f;

    static void addToWeapons();
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    void weaponStart() override;

private:
    void slash();
    void fadeTrace();
};

}  // namespace game
