#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A seed that raises something where it lands: at its first contact it puts `Montagne` (off and on
// again, so it rises anew) and `MontagneCollision` (turned like it) at its own position, then
// switches itself off.
class MontagneApp : public engine::Component {
    ENGINE_COMPONENT("MontagneApp")
public:
    engine::Ref<engine::GameObject> Montagne;
    engine::Ref<engine::GameObject> MontagneCollision;

    // Templates name it as their behaviour; "tuning" names the templates of the two objects, which
    // are built under the seed.
    static void addToWeapons();

    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

    // What a contact does.
    void raise();
};

}  // namespace game
