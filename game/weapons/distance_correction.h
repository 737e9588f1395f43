#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// Sends a pooled object home: it remembers its pose when created and whenever switched on, and
// goes back there (at depth 0) whenever switched off.
class DistanceCorrection : public engine::Component {
    ENGINE_COMPONENT("DistanceCorrection")
public:
    engine::Vec2 InitPosition{};
    float InitRotation = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& in) override;

private:
    void record();
};

}  // namespace game
