#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/weapons/fighter_carry.h"

namespace game {

// The dagger's thrown blade, which carries its thrower: for 14 steps the thrower's colliders are
// off; on the 8th step the thrower is carried whole, its torso landing just past the blade, and at
// the end its bodies get the blade's exit speed, its colliders come back (also when the blade goes
// off early) and the blade switches itself off.
class teleportKnife : public engine::Component {
    ENGINE_COMPONENT("teleportKnife")
public:
    engine::Ref<engine::GameObject> Corps;          // the thrower's torso
    engine::Ref<engine::GameObject> PointToChange;  // the thrower's root
    engine::Vec3 DistanceToTeleport{};
    float xVeloce = 0;
    float yVeloce = 0;
    int time = 0;

    // The thrown blade's own name: its colliders stay on, and lethal zones do not count it.
    static constexpr const char* kSliceName = "Slice Teleportation";
    static constexpr int kCarryStep = 8;
    static constexpr int kLastStep = 14;
    // How far past the blade the torso lands, as a share of its distance from the blade.
    static constexpr float kPast = 0.1f;

    void onEnable() override;
    void fixedUpdate() override;
    void onDisable() override;
    void inspect(engine::Inspector& in) override;

private:
    FighterCarry carry_;
};

}  // namespace game
