#pragma once
#include "game/fighter/skin_accessory.h"

namespace game {

// Marks an accessory object of the first (blue, left) fighter: on the fighter's head in a duel, or a
// preview on the option screen.
class SkinBleu : public SkinAccessory {
    ENGINE_COMPONENT("SkinBleu")
};

}  // namespace game
