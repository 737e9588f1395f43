#pragma once

namespace engine {
class Scene;
}

namespace game {

// "Levels": the level panel on a screen of its own (coins, ads, the gain overlay), open from the
// start; its close button goes home (build index 0).
void buildLevelChoiceScene(engine::Scene& scene);

}  // namespace game
