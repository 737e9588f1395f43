#pragma once
#include "engine/core/component.h"

namespace game {

enum class GameType { RagdollPhysic = 0, Skirmish = 1 };

// Sets the global time and physics settings of one of the game's two physics styles when its
// scene starts: the loose, slow stunt ragdoll or the duel. They stay in force after the scene is
// unloaded, until another Config applies its own.
class Config : public engine::Component {
    ENGINE_COMPONENT("Config")
public:
    struct Profile {
        float fixedStep;            // seconds
        float timeScale;
        int velocityIterations;
        int positionIterations;
        float maxLinearCorrection;
        float maxAngularCorrection;  // degrees
        float maxTranslationSpeed;
        float baumgarteScale;
        float baumgarteTOIScale;
        float timeToSleep;           // seconds
        float linearSleepTolerance;
        float angularSleepTolerance;  // degrees
    };
    static Profile profileFor(GameType type);

    GameType gameType = GameType::Skirmish;

    void LoadConfig();
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
};

}  // namespace game
