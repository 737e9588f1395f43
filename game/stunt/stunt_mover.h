#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// A kinematic course part that swings back and forth along `travel` (world units, from its start
// position to the far end) over `period` seconds, steering by velocity so that riders and
// vehicles resting on it are carried, not pushed through. Game time, so slow motion slows it too.
class StuntMover : public engine::Component {
    ENGINE_COMPONENT("StuntMover")
public:
    engine::Vec2 travel{0, 2};
    float period = 3;
    float phase = 0;  // 0..1 of a period at the start

    void inspect(engine::Inspector& in) override;

protected:
    void start() override;
    void fixedUpdate() override;

private:
    engine::Vec2 origin_{};
    float time_ = 0;
};

}  // namespace game
