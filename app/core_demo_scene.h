#pragma once

namespace engine {
class Scene;
}

namespace app {

// "core demo": a few objects with per-step components, enough to exercise the automation
// interface (dump, --set, --input, log) without the game's scenes.
void buildCoreDemoScene(engine::Scene& scene);

}  // namespace app
