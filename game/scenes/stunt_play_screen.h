#pragma once

namespace engine {
class Scene;
}

namespace game {

class CameraEffectBeforeGame;
class PlayerControlManager;
class ScoreManager;

// The stunt play screen's interface: score, launch controls, pre-launch panel, boosters, the
// mission box, the overview buttons, the offers, the pause menu and the end screen, with their
// GUIManager, ScoreEndGame, MissionControl and MissionManager.
void buildStuntPlayScreen(engine::Scene& scene, PlayerControlManager& control, ScoreManager& score, CameraEffectBeforeGame& zoom);

}  // namespace game
