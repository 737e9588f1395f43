#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/weapons/fighter_carry.h"

namespace game {

// The Scepter's teleport shot: 34 steps after it leaves, the caster is carried to where it has
// flown. Two steps before, the caster's colliders go off so that nothing catches on the way; the
// step after, they come back, the caster leaves at (xVeloce, yVeloce) / 1.1 and the shot goes off.
class teleport : public engine::Component {
    ENGINE_COMPONENT("teleport")
public:
    engine::Ref<engine::GameObject> Corps;          // the caster's torso
    engine::Ref<engine::GameObject> PointToChange;  // the caster's root
    engine::Vec3 DistanceToTeleport{};
    float xVeloce = 0, yVeloce = 0;
    int time = 0;
    float distance = 0;  // kept for the scene's data

    static constexpr int kCollidersOffAfter = 32;
    static constexpr int kMoveAt = 34;

    static void addToWeapons();

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    // Its colliders come back also when the shot goes off early.
    FighterCarry carry_;
};

}  // namespace game
