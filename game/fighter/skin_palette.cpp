/*
 * Looks a colour up in a constant table after folding the index into its range.
 */
#include "game/fighter/skin_palette.h"

#include <array>

namespace game {

engine::Color skinPalette(int index) {
    static constexpr std::array<engine::Color, kSkinColorCount> kPalette = {{
        {1, 1, 1, 1},
        {0.8f, 0.8f, 0.8f, 1},
        {0.1f, 0.2f, 0.5f, 1},
        {0.4f, 0, 0, 1},
        {0, 1, 1, 1},
        {1, 0.7f, 0, 1},
        {0, 0, 0, 1},
        {1, 1, 0, 1},
        {0.5f, 1, 0.5f, 1},
        {1, 0.7f, 1, 1},
        {1, 0, 0, 1},
        {0, 1, 0, 1},
        {0, 0, 1, 1},
        {0.5f, 0, 0.5f, 1},
        {1, 0, 1, 1},
    }};
    // C++ % keeps the sign of the dividend, so one modulo is not enough: -1 stays -1, then becomes
    // 14; 15 becomes 0.
    const int i = ((index % kSkinColorCount) + kSkinColorCount) % kSkinColorCount;
    return kPalette[static_cast<std::size_t>(i)];
}

}  // namespace game
