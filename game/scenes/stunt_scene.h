#pragma once

namespace engine {
class Scene;
}

namespace game {

// The stunt play scene "TEST": the level of BadLogic::nameMap, the launch controller with its
// poses and vehicles, the follow camera, scoring, slow motion and the play screen.
void buildStuntScene(engine::Scene& scene);
// Names the stunt mode's physics layers and switches off collisions of limbs with limbs and of
// vehicle parts with vehicle parts; every scene with riders or vehicles does this first.
void prepareStuntLayers();
// Checks every data file the stunt scene reads.
void validateStuntData();

}  // namespace game
