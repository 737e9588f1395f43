#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

// The duel scene's boundary walls (assets/arenas/limits.json): index 0 the left wall, 1 the right
// wall, 2 the ceiling. They belong to the scene, not to an arena, so an arena can only switch them
// off or move one (see ArenaInfo).
class LimiteDeLaMap {
public:
    static constexpr const char* kFile = "arenas/limits.json";

    // Builds the walls under a new root object "LimiteDeLaMap"; returns them in index order.
    static std::vector<engine::Ref<engine::GameObject>> build(engine::Scene& scene);
    static void validate();
};

}  // namespace game
