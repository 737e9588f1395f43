#pragma once
#include <vector>

#include "game/stunt/skins.h"

namespace game {

// The 26 stunt characters drawn in the game's flat style, in skin-index order: a head, clothes
// in the body colours and one distinctive feature each (tuning/stunt_characters.json).
std::vector<Skins> buildCharacterSkins();

}  // namespace game
