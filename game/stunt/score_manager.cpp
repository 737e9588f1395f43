/*
 * Keeps the damage total of a stunt run and turns it into the end table, the coins and the level's
 * best score. SetScore adds damage during the run; SetScoreALL then fills the rows, and the
 * damage, air, bone, flip and vehicle rows add their points to totalScore, from which the coins
 * are derived. The finished rows go to the end screen through setScore. The row setters add to
 * totalScore without clearing it, so _resetScore has to come between two runs scored by the same
 * object.
 */
#include "game/stunt/score_manager.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_manager.h"
#include "game/economy/saved_keys.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/mission_control.h"
#include "game/stunt/score_end_game.h"

namespace game {

namespace {

// Seconds as a plain decimal number: at most two decimals, no trailing zeros ("3.12", "2.5", "4").
std::string plainSeconds(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", seconds);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point can go only after the zeros: "4.00" becomes "4." and then "4", while "2.50" stops
    // at "2.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00", which trims to "-0".
    return s == "-0" ? "0" : s;
}

}  // namespace

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
int ScoreManager::roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void ScoreManager::start() {
    Instance = this;
    bestScore = readInt(bestScoreKey(BadLogic::nameMap));
    showText(txtBestScore.get(), "BEST: " + std::to_string(bestScore));
    texts.fill({});
}

void ScoreManager::onDestroy() {
    // Another manager may have taken over Instance already, so it is cleared only if it still
    // points here.
    if (Instance == this) Instance = nullptr;
}

void ScoreManager::showText(engine::UiText* label, const std::string& text) {
    if (label) label->text = text;
}

void ScoreManager::SetScore(int score) {
    curScore += score;
    showText(txtScore.get(), std::to_string(curScore));
}

void ScoreManager::_resetScore() {
    curScore = coinEarned = totalScore = 0;
    showText(txtScore.get(), "0");
}

// The time is rounded to hundredths before it is multiplied, so the points match the seconds
// shown: 3.127 seconds at 100 points each gives "313 (3.13 SECONDS)".
void ScoreManager::setTimeAir(float seconds) {
    const double rounded = std::nearbyint(static_cast<double>(seconds) * 100.0) / 100.0;
    AirTimeScore.times = static_cast<float>(rounded);
    const int points = roundHalfEven(AirTimeScore.value * rounded);
    texts[AirTimeScore.index] = std::to_string(points) + " (" + plainSeconds(rounded) + " SECONDS)";
    totalScore += points;
}

// Shared by the bone, flip and vehicle rows. The unit carries its own leading space and the
// closing bracket: 3 flips at 500 points give "1500 (3 FLIPS)".
void ScoreManager::countedRow(SCORE& row, float n, const char* unit) {
    row.times = n;
    const int points = roundHalfEven(static_cast<double>(row.value) * n);
    texts[row.index] = std::to_string(points) + " (" + std::to_string(static_cast<long long>(n)) + unit;
    totalScore += points;
}

void ScoreManager::SetBoneBreakingScore(float n) { countedRow(BoneBreakingScore, n, " TIMES)"); }
void ScoreManager::SetFlipScore(float n) { countedRow(FlipScore, n, " FLIPS)"); }
void ScoreManager::SetBreakVehicle(float n) { countedRow(VehicleBreakingScore, n, " TIMES)"); }

void ScoreManager::setDameScore() {
    // A trial shows 0 here and adds nothing to the total, although curScore keeps its damage.
    if (BadLogic::trying) {
        texts[DamageScore.index] = "0";
        return;
    }
    texts[DamageScore.index] = std::to_string(curScore);
    totalScore += curScore;
}

void ScoreManager::SetScoreALL(float timeAir, float timeBone, float timeFlip, float timeVehicle) {
    setDameScore();
    if (BadLogic::trying) {
        // The rows are still written with zeros, so the table doesn't show texts left from an
        // earlier run.
        setTimeAir(0);
        SetBoneBreakingScore(0);
        SetFlipScore(0);
        SetBreakVehicle(0);
        coinEarned = 0;
    } else {
        setTimeAir(timeAir);
        SetBoneBreakingScore(timeBone);
        SetFlipScore(timeFlip);
        SetBreakVehicle(timeVehicle);
        // Has to follow the four rows above, which complete the total. The division drops the
        // remainder: 2350 points pay 23 coins, or 46 with the doubling.
        coinEarned = totalScore / 100;
        if (BadLogic::x2) {
            // The doubling is used up by the first run that counts; a trial leaves it in place.
            BadLogic::x2 = false;
            coinEarned *= 2;
        }
    }
    texts[CoinEarned.index] = std::to_string(coinEarned);
    CoinManager::coin += coinEarned;
    CoinManager::UpCoin();
    if (GUIManager::Instance) GUIManager::Instance->UpdateTextCoin();

    showText(txtScore.get(), std::to_string(totalScore));
    // An equal score saves nothing.
    if (totalScore > bestScore) {
        bestScore = totalScore;
        SaveNewBestScore();
    }
    // Comes after the coin row is written, so the end screen gets the complete table.
    setScore();
    // Trials count for the mission too.
    if (MissionControl::Instance) MissionControl::Instance->SetCurValue(timeBone, timeFlip, timeAir);
}

void ScoreManager::SaveNewBestScore() {
    showText(txtBestScore.get(), "BEST: " + std::to_string(bestScore));
    writeAndSave(bestScoreKey(BadLogic::nameMap), bestScore);
}

void ScoreManager::setScore() {
    if (_scoreUI) _scoreUI->SetScore(texts);
}

void ScoreManager::inspect(engine::Inspector& in) {
    in.field("curScore", curScore);
    in.field("bestScore", bestScore);
    in.field("coinEarned", coinEarned);
    in.field("totalScore", totalScore);
    in.readOnly("airTime", AirTimeScore.times);
    in.readOnly("bones", BoneBreakingScore.times);
    in.readOnly("flips", FlipScore.times);
    in.readOnly("vehicleParts", VehicleBreakingScore.times);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string name = "texts" + std::to_string(i);
        in.field(name.c_str(), texts[i]);
    }
}

}  // namespace game
