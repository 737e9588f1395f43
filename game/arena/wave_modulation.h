#pragma once
#include "engine/core/component.h"

namespace game {

// A wave line whose width wanders: its horizontal scale drifts by small random steps and turns
// back at 0.02 and 0.06 (overshooting by at most one step).
class waveModulation : public engine::Component {
    ENGINE_COMPONENT("waveModulation")
public:
    float Mod = 0;
    bool Grow = false;

    static constexpr float kLow = 0.02f;
    static constexpr float kHigh = 0.06f;
    static constexpr float kStep = 0.0001f;

    static void addToArenas();

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
