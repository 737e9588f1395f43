#pragma once
#include <array>
#include <string>

#include "engine/render/sprite.h"

namespace game {

// One character's limb sprites: 0 head, 1 upper arms, 2 forearms, 3 "spine", 4 "spine (1)",
// 5 "spine (2)", 6 thighs, 7 shins, 8 feet.
struct Skins {
    std::string skinName;
    std::array<engine::Sprite, 9> bodysprites;
};

}  // namespace game
