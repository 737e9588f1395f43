#pragma once
#include "engine/core/component.h"

namespace game {

// A lifter: in its first 200 steps, while its trigger overlaps the ground or a bounce pad, it
// climbs 0.5 units per step, so an object placed in the ground comes out of it.
class PropulseurPosition : public engine::Component {
    ENGINE_COMPONENT("PropulseurPosition")
public:
    int time = 0;

    static constexpr int kLiftSteps = 200;
    static constexpr float kLiftPerStep = 0.5f;

    static void addToArenas();

    void start() override;
    void fixedUpdate() override;
    void onTriggerStay2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
