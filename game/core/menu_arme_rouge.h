#pragma once
#include "game/core/menu_arme.h"

namespace game {

// A weapon preview of the second (red) fighter on the option screen.
class ArmeRouge : public MenuArme {
    ENGINE_COMPONENT("ArmeRouge")
};

}  // namespace game
