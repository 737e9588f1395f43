#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

// The dagger's thrown blade, which carries its thrower: for 14 steps every collider of the thrower
// is off; on the 8th step all its bodies are moved halfway past the blade, and at the end they get
// the blade's exit speed, their colliders come back and the blade switches itself off.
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

    void onEnable() override;
    void fixedUpdate() override;
    void onDisable() override;
    void inspect(engine::Inspector& in) override;

private:
    void setColliders(bool enabled);
};

}  // namespace game
