#pragma once
#include "engine/core/component.h"

namespace game {

// Marks a weapon object that the round's weapon assignment removes when it leaves it switched off.
class Effacable : public engine::Component {
    ENGINE_COMPONENT("Effacable")
};

}  // namespace game
