#pragma once

namespace engine {
class Scene;
}

namespace game {

// "duel 1" (also "duel" and "game"): a plain floor between two walls, the two fighters, both
// joysticks and the duel camera.
void buildDuelScene(engine::Scene& scene);
// "survival": the same fight scene in survival, for starting a run directly (the title menu's
// survival entry sets the mode and loads "duel 1").
void buildSurvivalScene(engine::Scene& scene);

}  // namespace game
