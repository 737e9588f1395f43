#pragma once
#include "engine/core/component.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

// A lethal zone of the survival course. A player who touches it loses the run (the bar empties and
// the survival end follows); a chaser that falls in is gone, back to its pool, without a point.
class SurvivalHazard : public engine::Component {
    ENGINE_COMPONENT("SurvivalHazard")
public:
    // Takes every duel lethal zone below `root` over: the zone stays, its round ending goes.
    static void takeOver(engine::GameObject& root);
    // What touching the zone does to `part`.
    static void strike(engine::GameObject& part);

    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector&) override {}
};

}  // namespace game
