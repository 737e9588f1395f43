#pragma once
#include <string>
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace app {

// The --dump record of the whole scene: every object, active or not, with every component's fields.
nlohmann::ordered_json dumpScene(const engine::Scene& scene, const std::string& sceneName, long step, double time);

}  // namespace app
