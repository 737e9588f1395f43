#pragma once
#include "game/core/menu_arme.h"

namespace game {

// A weapon preview of the first (blue) fighter on the option screen.
class ArmeBleu : public MenuArme {
    ENGINE_COMPONENT("ArmeBleu")
};

}  // namespace game
