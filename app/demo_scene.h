#pragma once

namespace engine {
class Scene;
}

namespace app {

// "engine demo": a small duel-like scene that shows every drawing element of the engine (gradient
// sky, procedural sprites with outlines, lines, text, particles, a trail, animated objects and the
// interface widgets) the way the game uses them.
void buildEngineDemoScene(engine::Scene& scene);

}  // namespace app
