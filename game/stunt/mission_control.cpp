/*
 * Runs one random mission at a time and mirrors it into the mission box through missionMan.
 * SetCurValue adds a play's result to the running total and checks it against the target; reaching
 * it pays the reward and draws the next mission at once, while the box still shows the finished
 * one. resetsaukhiHoanthanh then brings the box up to date before showing it. A missed target
 * keeps the total, so progress builds up over several calls.
 */
#include "game/stunt/mission_control.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/economy/coin_manager.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/mission_manager.h"

namespace game {

namespace {

// Both ranges are inclusive; the target's number is placed between the two texts.
struct Kind {
    int targetMin, targetMax, rewardMin, rewardMax;
    const char* before;
    const char* after;
};

// The mission number less one picks the row, so the rows must stay in the order of those numbers.
constexpr Kind kKinds[] = {
    {10, 24, 50, 249, "BODY BREAKING ", " TIME!"},
    {8, 27, 60, 299, "ROLL ", " TIME!"},
    {8, 25, 100, 359, "FLY ", " SECONDS!"},
};

}  // namespace

void MissionControl::awake() {
    curValue = 0;
    if (!Instance) Instance = this;
    RefeshMission();
    setInfoMission();
    if (missionMan) missionMan->TickNormal();
}

void MissionControl::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Changes only the fields; the box keeps its old text until setInfoMission is called.
void MissionControl::RefeshMission() {
    indexMission = engine::Random::rangeInclusive(kBones, kAir);
    const Kind& k = kKinds[indexMission - 1];
    tempMission.valueComplete = engine::Random::rangeInclusive(k.targetMin, k.targetMax);
    tempMission.coinCompleted = engine::Random::rangeInclusive(k.rewardMin, k.rewardMax);
    tempMission.infoMission = k.before + std::to_string(tempMission.valueComplete) + k.after;
    curValue = 0;
    infoMission = tempMission.infoMission;
    coinComplete = tempMission.coinCompleted;
    valueComplete = tempMission.valueComplete;
    status = progressText();
}

std::string MissionControl::progressText() const {
    // Rounded the same way as in checkMissionComplete, so the text reads full exactly when the
    // mission counts as done: 9.6 of 10 shows (10/10).
    const int progress = static_cast<int>(std::nearbyint(curValue));
    return "(" + std::to_string(progress) + "/" + std::to_string(valueComplete) + ")";
}

void MissionControl::setInfoMission() {
    if (missionMan) missionMan->setInfoMission(std::to_string(coinComplete), infoMission, status);
}

void MissionControl::showMission() {
    if (!missionMan) return;
    missionMan->ShowMission();
    // A new showing keeps the box up its full time.
    if (hiding_) stopCoroutine(hiding_);
    hiding_ = startCoroutine(hideLater());
}

engine::Coroutine MissionControl::hideLater() {
    co_await engine::WaitForSecondsRealtime{kShowSeconds};
    // Cleared first, as this coroutine is about to end and must not be stopped by a later showing.
    hiding_ = 0;
    hideMission();
}

void MissionControl::hideMission() {
    if (missionMan) missionMan->HideMission();
}

void MissionControl::ShowMissioEndgame() {
    if (hiding_) stopCoroutine(hiding_);
    hiding_ = 0;
    if (missionMan) missionMan->showMissionOnEndGame();
}

// Only the amount matching the current mission counts; the other two are dropped.
void MissionControl::SetCurValue(float timeBone, float timeFlip, float timeAir) {
    if (indexMission == kBones) curValue += timeBone;
    else if (indexMission == kFlips) curValue += timeFlip;
    else if (indexMission == kAir) curValue += timeAir;
    checkMissionComplete();
}

void MissionControl::checkMissionComplete() {
    const int progress = static_cast<int>(std::nearbyint(curValue));
    const bool done = progress >= valueComplete;
    if (done) {
        engine::Log::write("Nhiem vu hoan thanh!");
        CoinManager::pay(coinComplete);
        if (GUIManager::Instance) GUIManager::Instance->UpdateTextCoin();
        if (missionMan) missionMan->TickCompleted();
    } else {
        engine::Log::write("Khong hoan thanh ==!");
    }
    // Must come before the new mission is drawn, which resets curValue and replaces valueComplete.
    status = progressText();
    if (missionMan) missionMan->setInfoMission(std::to_string(coinComplete), infoMission, status);
    // The box keeps the finished mission until the next play; the surplus is not carried over.
    if (done) RefeshMission();
    // Remembers that the box is out of date, since the fields may already describe the next
    // mission.
    completed = done;
}

void MissionControl::resetsaukhiHoanthanh() {
    if (completed) {
        setInfoMission();
        if (missionMan) missionMan->TickNormal();
        completed = false;
    }
    showMission();
}

void MissionControl::inspect(engine::Inspector& in) {
    in.field("infoMission", infoMission);
    in.field("status", status);
    in.field("coinComplete", coinComplete);
    in.field("valueComplete", valueComplete);
    in.field("curValue", curValue);
    in.field("indexMission", indexMission);
    in.field("completed", completed);
}

}  // namespace game
