#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

// A background that follows a target: every step it moves a share smoother × step length of the
// way to the target's (x, y), along a spherical path (slerp) about the origin.
class bgAutomove : public engine::Component {
    ENGINE_COMPONENT("bgAutomove")
public:
    engine::Ref<engine::GameObject> target;
    float smoother = 1;

    static void addToArenas();
    // The spherical interpolation of positions as seen from the origin: direction by angle,
    // length linearly; t is clamped to 0..1.
    static engine::Vec3 slerp(engine::Vec3 a, engine::Vec3 b, float t);

    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
