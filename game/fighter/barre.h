#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}

// A fighter's health bar (full = 1). It shrinks towards its left end, flashes its damage labels for
// a while after each change and, in a health-bar duel, ends the round when the health runs out.
class barre : public engine::Component {
    ENGINE_COMPONENT("barre")
public:
    float Hp = 1;
    float HpMemo = 1;
    float HeightBarre = 1;
    engine::Ref<engine::GameObject> EndMessage;
    bool STOP = false;
    int timeToReset = 1;
    int chanceAds = 0;  // kept for the scene's data
    engine::Ref<engine::TextMesh> score;
    engine::Ref<engine::TextMesh> highScore;
    float TimeRecord = 0;
    bool SurvivalModeOff = true;
    engine::Ref<barre> AutreJoueurVie;
    bool playerOne = false;
    int TimeDisappeair = 0;
    engine::Ref<engine::SpriteRenderer> TexteVert;
    engine::Ref<engine::SpriteRenderer> TexteRouge;
    engine::Ref<Skirmish::GameManager> OptionPlay;
    // Survival end screen and revive.
    bool RewardActif = false;
    engine::Ref<engine::TextMesh> scoreText;
    engine::Ref<engine::TextMesh> bestScoreText;
    bool AdRewardEnable = false;
    bool RewardDisplay = false;
    engine::Ref<engine::GameObject> survivalSystem;

    // Steps the damage labels stay up after a change of health.
    static constexpr int kLabelSteps = 100;

    // Takes health off, unless the round is decided already (a knock-out or a lethal zone): the
    // bars under the result card stay as the ending left them.
    void hurt(float amount);

    // A touch of the survival end screen at a screen position.
    void finPartie(engine::Vec3 pos);

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    void knockOut();
    void updateLabels();
};

}  // namespace game
