#pragma once
#include "engine/core/component.h"

namespace game {

// Marks an object that portals carry whole (a crate, a thrown spear), rather than as a fighter's
// part.
class teleportable : public engine::Component {
    ENGINE_COMPONENT("teleportable")
};

}  // namespace game
