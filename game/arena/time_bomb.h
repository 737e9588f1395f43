#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace game {

// A loose count-down bomb: from a draw of 25…29 it counts the seconds down on its label; at zero,
// unless the round is over, its explosion goes off and it sounds. Then it freezes where it is,
// clears its label and hides. Its timer never stops: every later second repeats that last step.
class TimeBomb : public engine::Component {
    ENGINE_COMPONENT("TimeBomb")
public:
    engine::Ref<engine::GameObject> Explosion;
    engine::Ref<engine::GameObject> TimeBombe;  // the count-down label (a text mesh)
    int timeToActivate = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbility = "explosion";

    static void addToArenas();

    void start() override;
    void inspect(engine::Inspector& in) override;

    // One tick of the count-down (the repeating timer calls it every second).
    void Bommbedelay();

private:
    engine::Ref<engine::GameObject> endMessage_;  // the round-end banner, found once
};

}  // namespace game
