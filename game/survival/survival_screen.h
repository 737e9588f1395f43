#pragma once

namespace engine {
class Scene;
}

namespace game {

// What a duel scene carries in survival in place of the battle screen: the players' survival bars,
// the running and best scores, the chaser pool, the new-skin banner "SkinSuccess" and the end
// screen ("Replay Survival", "Watch Video", the way home, "Text Score" and "Best Text Score"),
// with the advertising manager the revive's video needs. Call after the fighters and the camera.
void addSurvivalToScene(engine::Scene& scene);

}  // namespace game
