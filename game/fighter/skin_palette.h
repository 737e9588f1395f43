#pragma once
#include "engine/core/math.h"

namespace game {

// The fifteen skin colours both fighters choose from on the option screen.
inline constexpr int kSkinColorCount = 15;

// Palette colour of an index 0..14; indices outside wrap into the palette.
engine::Color skinPalette(int index);

}  // namespace game
