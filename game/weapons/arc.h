#pragma once
#include <vector>

#include "game/weapons/firearm.h"

namespace engine {
class LineRenderer;
}

namespace game {

// Weapon 7: a bow. While the player aims it draws (the arms pull the bow forward and the string
// back) and looses an arrow every 50 steps; the flick is a dash that leaves the fighter a ghost
// for 60 steps.
class Arc : public Firearm {
    ENGINE_COMPONENT("Arc")
public:
    std::vector<engine::Ref<engine::GameObject>> SuperBullet;  // the arrows
    engine::Vec2 SecondBrasDirection{};                       // kept for the scene's data
    int CooldownUlt = 0;
    float speedDep = 0;  // kept for the scene's data
    engine::Ref<engine::GameObject> AvantBras;   // pulled back: the drawing forearm
    engine::Ref<engine::GameObject> AvantBras2;  // pushed forward with the bow
    engine::Ref<engine::GameObject> Bras;        // the bow hand
    engine::Ref<engine::GameObject> BrasCorrection;
    engine::Ref<engine::GameObject> AttachFil1;
    engine::Ref<engine::GameObject> AttachFil2;
    engine::Ref<engine::LineRenderer> ArcFil;
    engine::Ref<engine::GameObject> Corps;
    float dash = 40;

    static constexpr int kDrawSoundAt = 35;
    static constexpr int kShotEvery = 50;
    static constexpr int kShotRecovery = 30;
    static constexpr int kDashCooldown = 200;
    static constexpr int kGhostEndsAt = 140;
    static constexpr int kFreeUntil = 190;
    static constexpr float kArrowForward = 0.5f;
    static constexpr float kArrowScale = 1.23f;

    void fixedUpdate() override;
    void lateUpdate() override;
    void inspect(engine::Inspector& in) override;
    static void addToWeapons();

protected:
    void firearmStart() override;

private:
    void findArms();
    engine::Vec2 drawPoint() const;
};

}  // namespace game
