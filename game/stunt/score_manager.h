#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/stunt/score.h"

namespace engine {
class UiText;
}

namespace game {

class ScoreEndGame;

// Adds up the damage points of a run and, when it ends, computes the score table, pays the
// coins and keeps the level's best score.
class ScoreManager : public engine::Component {
    ENGINE_COMPONENT("ScoreManager")
public:
    static inline ScoreManager* Instance = nullptr;

    engine::Ref<ScoreEndGame> _scoreUI;
    engine::Ref<engine::UiText> txtScore, txtBestScore;
    int curScore = 0;
    SCORE CoinEarned{1, 0, 5}, DamageScore{1, 0, 0}, AirTimeScore{100, 0, 1}, FlipScore{500, 0, 2},
        BoneBreakingScore{150, 0, 3}, VehicleBreakingScore{120, 0, 4};
    int bestScore = 0;
    std::array<std::string, 6> texts{};
    int coinEarned = 0;
    int totalScore = 0;

    void SetScore(int score);
    void _resetScore();
    void setTimeAir(float seconds);
    void SetBoneBreakingScore(float n);
    void SetFlipScore(float n);
    void SetBreakVehicle(float n);
    void setDameScore();
    void SetScoreALL(float timeAir, float timeBone, float timeFlip, float timeVehicle);
    void SaveNewBestScore();
    void setScore();

    // Rounds to the nearest integer, halves to even.
    static int roundHalfEven(double v);
    void inspect(engine::Inspector& in) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    void countedRow(SCORE& row, float n, const char* unit);
    void showText(engine::UiText* label, const std::string& text);
};

}  // namespace game
