#pragma once

namespace engine {
class Scene;
}

namespace game {

// "duel 1" (also "duel" and "game"): a plain floor between two walls, the two fighters, both
// joysticks and the duel camera.
void buildDuelScene(engine::Scene& scene);

}  // namespace game
