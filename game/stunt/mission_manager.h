#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

namespace game {

class PanelAnimator;

// The small mission box of the stunt play screen: reward, mission text and progress.
class MissionManager : public engine::Component {
    ENGINE_COMPONENT("MissionManager")
public:
    engine::Ref<PanelAnimator> animator;
    engine::Ref<engine::UiText> txtCoinCompleted, txtInfoMission, txtStatic;
    engine::Color colorCompleted = engine::Color::rgb(120, 230, 110);
    // Where the box stands during play and beside the end screen (anchor = pivot, position).
    struct Place {
        engine::Vec2 corner, position;
    };
    Place playPlace{{0, 1}, {24, -96}}, endPlace{{0, 0}, {24, 24}};

    void ShowMission();
    void HideMission();
    void showMissionOnEndGame();
    void setInfoMission(const std::string& coin, const std::string& info, const std::string& status);
    void TickCompleted();
    void TickNormal();
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
