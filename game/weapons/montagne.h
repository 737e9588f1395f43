#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

namespace Skirmish {
class GameManager;
}
class DataNode;

// Something that rises where it is placed (a rock spike, a scoop): from nothing each step it grows
// towards Maxtaille × rationGrossi, rationTaille times narrower than tall, and it shrinks back to
// nothing whenever it is switched off so the next use rises again.
class Montagne : public engine::Component {
    ENGINE_COMPONENT("Montagne")
public:
    float taille = 0;
    float Maxtaille = 0.1f;
    float rationTaille = 1;
    float rationGrossi = 10;
    bool HasSound = false;
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbility = "rock";
    engine::Ref<Skirmish::GameManager> gManag;

    // Puts one on the object with the entry's "Maxtaille", "rationTaille", "rationGrossi" and,
    // when given, "HasSound" and "PowerAbility".
    static Montagne& addTo(engine::GameObject& object, const DataNode& values);
    // Raised objects of templates name it as their behaviour, with those values in "tuning".
    static void addToWeapons();

    void start() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onDisable() override;
    void inspect(engine::Inspector& in) override;

private:
    void applyScale();
};

}  // namespace game
