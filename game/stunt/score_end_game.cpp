/*
 * Runs the end screen's point bar for a level: points from good runs pile up in the save, and a
 * full bar can be traded for the level's coins. SetPointForCurrentLevel adds the run's points,
 * decides whether the claim is open and starts the fill. ClaimCoinReward pays, zeroes the saved
 * points and starts the emptying. Both animations share filling_, so the running one is stopped
 * before the next starts. The waits use real time because the game may be frozen behind the
 * screen.
 */
#include "game/stunt/score_end_game.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_manager.h"
#include "game/economy/panel_animator.h"
#include "game/economy/saved_keys.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/score_manager.h"

namespace game {

void ScoreEndGame::start() {
    if (txtTitle) txtTitle->text = BadLogic::fake ? "CRASH COMPLETED!" : "TUMBLE COMPLETED!";
    if (AnimGetCoin) AnimGetCoin->setActive(false);
}

void ScoreEndGame::SetScore(const std::array<std::string, 6>& texts) {
    // Stops at the shorter of the two lists, so a screen with fewer labels than rows shows just
    // the first rows.
    for (std::size_t i = 0; i < TEXTS.size() && i < texts.size(); ++i)
        if (TEXTS[i]) TEXTS[i]->text = texts[i];
}

void ScoreEndGame::SHOW() {
    gameObject().setActive(true);
    if (anim) popUp(*anim);
}

// The 0 for an unknown level keeps its bar from filling, since a full bar needs a goal above 0.
int ScoreEndGame::goalOf(int level) const {
    return level >= 0 && level < static_cast<int>(PointLevel.size()) ? PointLevel[static_cast<std::size_t>(level)] : 0;
}

int ScoreEndGame::rewardOf(int level) const {
    return level >= 0 && level < static_cast<int>(RewardLevel.size()) ? RewardLevel[static_cast<std::size_t>(level)] : 0;
}

// claimable_ is what ClaimCoinReward checks; the button and its colours follow it and may be
// absent. Index 0 is the locked look, 1 the ready one.
void ScoreEndGame::setClaimReady(bool ready) {
    claimable_ = ready;
    if (Claim) {
        Claim->interactable = ready;
        if (auto* face = Claim->getComponent<engine::UiImage>()) face->color = btnClaimSprites[ready ? 1 : 0];
    }
    if (txtClaim) txtClaim->color = colorClaimText[ready ? 1 : 0];
}

void ScoreEndGame::SetPointForCurrentLevel() {
    const int n = BadLogic::nameMap;
    if (AnimGetCoin) AnimGetCoin->setActive(false);
    // Read before the new total is written, so currentPoint holds the points from before this run
    // and the count-up can start there.
    currentPoint = readInt(levelKey(n));
    const int goal = goalOf(n);
    int gained = 0;
    const int damage = ScoreManager::Instance ? ScoreManager::Instance->curScore : 0;
    // A trial or a run under 300 damage earns nothing. On level index 2 the gain is 110 to 122 in
    // steps of 3.
    if (damage >= kMinDamageForPoints && !BadLogic::trying) gained = engine::Random::rangeInclusive(0, 4) * (n + 1) + 110;
    const int reward = rewardOf(n);
    if (txtRewardCoin) txtRewardCoin->text = std::to_string(reward);
    if (txtAnimCoin) txtAnimCoin->text = "+" + std::to_string(reward);
    // Kept far from overflowing however many runs pile up before a claim.
    const int total = static_cast<int>(std::min<long long>(static_cast<long long>(gained) + currentPoint, keys::kMaxCount));
    // A trial leaves the saved points as they were.
    if (!BadLogic::trying) writeAndSave(levelKey(n), total);
    if (txtTotalRewardPoint) txtTotalRewardPoint->text = "/" + std::to_string(goal);
    // Testing the goal first keeps a level without a goal from counting as full at 0 points.
    const bool full = goal > 0 && total >= goal;
    if (full && readInt(keys::rate) <= 0 && btnLike) btnLike->setActive(true);
    setClaimReady(full);
    // The display stops at the goal: with 480 points and a goal of 450 it reads 450, while the
    // save keeps 480 until the claim.
    const int shown = full ? goal : total;
    // The points count up and the circle fills over the frozen game, in real time.
    if (txtRewardPoint) {
        engine::Ref<engine::UiText> label = *txtRewardPoint;
        // Capped as well, so a bar that was already over its goal doesn't count downwards.
        const float from = static_cast<float>(std::min(currentPoint, shown));
        engine::Tween::killAll(txtRewardPoint->gameObject());
        // Adding 0.5 before the cast rounds to the nearest whole point: 119.6 shows as 120.
        engine::Tween::value(txtRewardPoint->gameObject(), from, static_cast<float>(shown), 0.8f, [label](float v) {
            if (label) label->text = std::to_string(static_cast<int>(v + 0.5f));
        }).setRealTime();
    }
    shownPoints_ = shown;
    // An id of 0 means no animation is running.
    if (filling_) stopCoroutine(filling_);
    filling_ = startCoroutine(fillUp(full ? 1.0f : (goal > 0 ? static_cast<float>(total) / static_cast<float>(goal) : 0.0f)));
}

// Moves 1/32 of the circle every 1/16 second, so a full bar takes 32 steps, about 2 seconds, and a
// half one about 1. The last assignment sets the exact target, which the steps may miss; a target
// of 0 skips the loop.
engine::Coroutine ScoreEndGame::fillUp(float target) {
    temp1 = 0;
    while (temp1 < target) {
        if (imgCircle) imgCircle->fillAmount = temp1;
        co_await engine::WaitForSecondsRealtime{kFillTick};
        temp1 += kFillStep;
    }
    if (imgCircle) imgCircle->fillAmount = target;
    temp1 = 0;
    filling_ = 0;
}

void ScoreEndGame::ClaimCoinReward() {
    // Pays once per full bar: the bar is emptied and the button locked by the same press.
    if (!claimable_) return;
    const int n = BadLogic::nameMap;
    // Game time runs while the bar empties; emptyDown sets the scale back to 0 at its end.
    engine::Time::setTimeScale(1);
    CoinManager::pay(rewardOf(n));
    if (GUIManager::Instance) GUIManager::Instance->UpdateTextCoin();
    if (AnimGetCoin) AnimGetCoin->setActive(true);
    setClaimReady(false);
    writeAndSave(levelKey(n), 0);
    if (txtRewardPoint) {
        // A count-up still in progress would overwrite the "0" on its next step.
        engine::Tween::killAll(txtRewardPoint->gameObject());
        txtRewardPoint->text = "0";
    }
    if (txtTotalRewardPoint) txtTotalRewardPoint->text = "/" + std::to_string(goalOf(n));
    if (filling_) stopCoroutine(filling_);
    filling_ = startCoroutine(emptyDown());
}

// The reverse of fillUp, from a full circle down in 32 steps. It also ends the claim by freezing
// the game and hiding the coin animation.
engine::Coroutine ScoreEndGame::emptyDown() {
    temp2 = 1;
    while (temp2 > 0) {
        if (imgCircle) imgCircle->fillAmount = temp2;
        co_await engine::WaitForSecondsRealtime{kFillTick};
        temp2 -= kFillStep;
    }
    temp2 = 0;
    if (imgCircle) imgCircle->fillAmount = 0;
    engine::Time::setTimeScale(0);
    if (AnimGetCoin) AnimGetCoin->setActive(false);
    filling_ = 0;
}

void ScoreEndGame::Like() {
    // A saved value above 0 keeps SetPointForCurrentLevel from showing the like button again.
    writeAndSave(keys::rate, 1);
    if (btnLike) btnLike->setActive(false);
}

void ScoreEndGame::inspect(engine::Inspector& in) {
    for (std::size_t i = 0; i < TEXTS.size(); ++i) {
        if (!TEXTS[i]) continue;
        const std::string name = "row" + std::to_string(i);
        in.readOnly(name.c_str(), TEXTS[i]->text);
    }
    in.field("currentPoint", currentPoint);
    in.field("temp1", temp1);
    in.field("temp2", temp2);
    in.readOnly("claimable", claimable_);
    in.readOnly("points", shownPoints_);
    in.readOnly("fill", imgCircle ? imgCircle->fillAmount : 0.0f);
}

}  // namespace game
