#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

namespace Skirmish {
class GameManager;
}

// A mine: a fighter's part or any weapon part that touches it arms it (it turns to the armed
// colour and beeps); three steps later the mine is gone and its explosion goes off where it lay.
class Trap : public engine::Component {
    ENGINE_COMPONENT("Trap")
public:
    engine::Ref<engine::GameObject> piege;  // the mine's look
    bool Etat = false;
    int timeDisapear = 0;
    engine::Vec3 Pos1{}, Pos2{};                                 // kept for the scene's data
    engine::Ref<engine::GameObject> SecondPart, ParentPart;       // kept for the scene's data
    bool Fixe = false;                                            // kept for the scene's data
    engine::Color ColorGrenade{1, 0.22f, 0.16f, 1};
    engine::Ref<engine::GameObject> Explose;
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbility = "trapArm";
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;

    static constexpr int kFuseSteps = 3;

    static void addToArenas();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void inspect(engine::Inspector& in) override;

private:
    void reset();
};

}  // namespace game
