#pragma once
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace app {

// The screen point (pixels, origin bottom left) that an --input `tap` touches: the centre of the
// first active object with that name (or tag) — an interface element, or a world object with a
// collider seen by the main camera. Nothing when there is no such object.
std::optional<engine::Vec2> findTapTarget(const engine::Scene& scene, const std::string& name, const std::string& tag);

}  // namespace app
