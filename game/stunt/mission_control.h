#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace game {

class MissionManager;

// One stunt mission in play.
struct MISSION {
    std::string infoMission;
    int coinCompleted = 0;
    int valueComplete = 0;
};

// The mission of the stunt play screen: drawn when the screen opens, fed by every scored run,
// paid and replaced once its target is reached. Held in memory only: leaving the screen forgets it.
class MissionControl : public engine::Component {
    ENGINE_COMPONENT("MissionControl")
public:
    static inline MissionControl* Instance = nullptr;
    // Kinds: 1 broken bones, 2 flips, 3 air time.
    static constexpr int kBones = 1, kFlips = 2, kAir = 3;
    static constexpr float kShowSeconds = 3;

    engine::Ref<MissionManager> missionMan;
    std::string infoMission, status;
    int coinComplete = 0, valueComplete = 0;
    float curValue = 0;
    int indexMission = 0;
    MISSION tempMission;
    bool completed = false;

    void RefeshMission();
    void setInfoMission();
    void showMission();
    void hideMission();
    void ShowMissioEndgame();
    void SetCurValue(float timeBone, float timeFlip, float timeAir);
    void checkMissionComplete();
    void resetsaukhiHoanthanh();
    // "(" progress "/" target ")"; progress rounds halves to even.
    std::string progressText() const;
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    engine::Coroutine hideLater();
    engine::CoroutineId hiding_ = 0;
};

}  // namespace game
