#pragma once

namespace engine {
class Scene;
}

namespace game {

// "Intro": the stunt mode's attract sequence. A rider in a sport car is launched down a ramp at
// once, jumps through the trigger over the middle of the screen, and the game drops into extreme
// slow motion with a camera shake while the title panel comes in (PLAY opens the level choice,
// HOME goes home).
void buildIntroScene(engine::Scene& scene);

}  // namespace game
