#pragma once
#include "game/fighter/skin_accessory.h"

namespace game {

// Marks an accessory object of the second (red, right) fighter: on the fighter's head in a duel, or a
// preview on the option screen.
class SkinRouge : public SkinAccessory {
    ENGINE_COMPONENT("SkinRouge")
};

}  // namespace game
