#pragma once

namespace engine {
class Scene;
}

namespace game {

// The stunt play scene "TEST": the level of BadLogic::nameMap, the launch controller with its
// poses and vehicles, the follow camera, scoring, slow motion and the play screen.
void buildStuntScene(engine::Scene& scene);
// Checks every data file the stunt scene reads.
void validateStuntData();

}  // namespace game
