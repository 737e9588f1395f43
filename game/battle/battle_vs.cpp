/*
 * Fills the versus screen before a ladder fight, then plays a timed search for the opponent.
 * start() sets the game manager's mode, writes the texts while the opponent's stay hidden, and
 * hands over to the search() coroutine, which reveals them and sets the transition timer. Both
 * take the manager from its global instance and go on without it when it is null.
 */
#include "game/battle/battle_vs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/random.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_manager.h"
#include "game/economy/saved_keys.h"

namespace game {

using Skirmish::GameManager;

int BattleVS::opponentPoints(int points, float winRate) {
    if (points == 0) return 0;
    // 1000 points give about 1100 to 1500 at a rate above 50 and 500 to 900 at 50 or less; the
    // cast drops the fraction.
    const float u = winRate > 50 ? engine::Random::range(1.1f, 1.5f) : engine::Random::range(0.5f, 0.9f);
    return static_cast<int>(static_cast<float>(points) * u);
}

void BattleVS::start() {
    GameManager* gm = GameManager::instance.get();
    if (gm) {
        // The ladder is always one player against the computer at the ladder's own level.
        gm->ladderBattle = true;
        gm->OnePlayer = true;
        gm->Survival = false;
        gm->TwoPlayerSurvival = false;
        // The result screen raises or lowers this saved level, so its change takes effect here.
        gm->AiLevel = readInt(keys::aiLevel);
        gm->player2Te = "AI Lv" + std::to_string(gm->AiLevel);
    }
    if (textNameRed) {
        textNameRed->text = gm ? gm->GetNameOtherPlayer() : "";
        textNameRed->gameObject().setActive(false);
    }
    if (textPointRed) textPointRed->gameObject().setActive(false);

    const int points = readInt(keys::currentBattlePoints);
    if (textPointGreen) textPointGreen->text = std::to_string(points) + " Point";
    if (textNameGreen) textNameGreen->text = readString(keys::userName, "You");

    // The win rate is only read once a battle has been counted, so 0 points never asks for it.
    const float rate = points == 0 || !gm ? 0.0f : gm->CheckWinRate();
    if (textPointRed) textPointRed->text = std::to_string(opponentPoints(points, rate)) + " Point";
    if (LoadingRed) LoadingRed->setActive(false);
    startCoroutine(search());
}

// Waits 1.5 s, shows the loading sign for 1 to 2.5 s, then leaves the opponent visible for 1.5 s:
// 4 to 5.5 s in all.
engine::Coroutine BattleVS::search() {
    co_await engine::WaitForSeconds{1.5f};
    if (LoadingRed) LoadingRed->setActive(true);
    co_await engine::WaitForSeconds{engine::Random::range(1.0f, 2.5f)};
    if (textNameRed) textNameRed->gameObject().setActive(true);
    if (textPointRed) textPointRed->gameObject().setActive(true);
    if (LoadingRed) LoadingRed->setActive(false);
    co_await engine::WaitForSeconds{1.5f};
    // Looked up again because the instance may have changed during the waits.
    if (GameManager* gm = GameManager::instance.get()) gm->TransitionTimerFight = 2;
}

void BattleVS::inspect(engine::Inspector& in) {
    in.field("textNameGreen", textNameGreen);
    in.field("textPointGreen", textPointGreen);
    in.field("textNameRed", textNameRed);
    in.field("textPointRed", textPointRed);
    in.field("LoadingRed", LoadingRed);
    in.field("ImgGreen", ImgGreen);
    in.field("ImgRed", ImgRed);
    in.field("ImgVS", ImgVS);
}

}  // namespace game
