#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Collider2D;
}

namespace game {

// A launch pad of the survival course: a fighter (or a chaser) that steps into its field is thrown
// along the pad's +x, which the course turns to point up, with every body of its ragdoll at once
// so that the figure flies whole.
class LaunchPad : public engine::Component {
    ENGINE_COMPONENT("LaunchPad")
public:
    float speed = 26;   // launch speed, world units per second
    int rest = 0;       // steps before the pad throws again
    static constexpr int kRestSteps = 20;

    static void addToArenas();

    void fixedUpdate() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

private:
    // Every body of the figure below `o`, walked without a list: a throw happens mid-step.
    void throwAll(engine::GameObject& o, engine::Vec2 along) const;
};

}  // namespace game
