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
// The field restores nothing. A struck fighter can touch nothing any more, not even a lethal zone,
// so once it has sunk through the floor it stood on it has lost the round.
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
    // How far a struck fighter's torso sinks below where it was struck before it has lost.
    static constexpr float kSinkToLose = 4;

    static void addToArenas();
    // Lets the field's layer meet the fighters' body layers and nothing else.
    static void applyFieldLayer();

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::Rigidbody2D> falling_;  // the struck fighter's torso, watched until it has sunk
    float struckAt_ = 0;
    bool fallingIsFirst_ = false;
};

}  // namespace game
