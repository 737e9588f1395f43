#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}

namespace game {

namespace Skirmish {
class GameManager;
}

// An electric field: the fighter who walks into it is struck through: every collider of its body
// goes out, its feet lose their hold and its parts stop turning, so it drops through the scenery.
// The field restores nothing. A struck fighter that falls out of the arena has lost the round, as
// one that falls into the pit below it; nothing else could end that round any more.
class electricity : public engine::Component {
    ENGINE_COMPONENT("electricity")
public:
    engine::Ref<engine::GameObject> PortalFermer;  // kept for the scene's data
    engine::Ref<engine::GameObject> ParentStick;
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbility1 = "zap";
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;

    // The field's own physics layer: it meets only the fighters' bodies (8 and 11).
    static constexpr int kFieldLayer = 13;
    // Below this height a struck fighter is out of every arena (the pit's top).
    static constexpr float kOutOfArena = -35;

    static void addToArenas();
    // Lets the field's layer meet the fighters' body layers and nothing else.
    static void applyFieldLayer();

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::Rigidbody2D> falling_;  // a part of the struck fighter, watched until it is out
    bool fallingIsFirst_ = false;
};

}  // namespace game
