#pragma once

namespace engine {
class Scene;
}

namespace game {

// "Menu 1": the battle ladder's versus screen. The player (green, left) meets an opponent (red,
// right) whose name and points appear after a short search; then the fight scene loads.
void buildVersusScene(engine::Scene& scene);

}  // namespace game
