/*
 * Evens out the two sides of the ink, then shrinks it if it is too large. Each step works from the
 * live scale and writes the result back with z set to 1.
 */
#include "game/weapons/solid_encre.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void solidEncre::start() { DimChanger = 0.5f; }

// A reused solid starts from the size it was given, not from where its last use ended.
void solidEncre::onEnable() {
    xDim = transform().localScale().x;
    yDim = transform().localScale().y;
}

void solidEncre::fixedUpdate() {
    const engine::Vec3 scale = transform().localScale();
    const float sx = scale.x, sy = scale.y;
    const float gap = std::fabs(sx - sy);
    if (std::fabs(std::fabs(sx) - std::fabs(sy)) > 0.1f) {
        // Both sides move by a quarter of the gap, which halves it: 8 by 4 becomes 7 by 5, then
        // 6.5 by 5.5.
        xDim = sx > sy ? sx - gap / 4 : (sx < sy ? sx + gap / 4 : sx);
        yDim = sy > sx ? sy - gap / 4 : (sy < sx ? sy + gap / 4 : sy);
    } else if (xDim > kLargest) {
        // Shrinking goes by whole steps of DimChanger, so 6 ends at 5, but 5.2 ends at 4.7.
        xDim -= DimChanger;
        yDim = xDim;
    }
    transform().setLocalScale({xDim, yDim, 1});
}

void solidEncre::inspect(engine::Inspector& in) {
    in.field("xDim", xDim);
    in.field("yDim", yDim);
    in.field("DimChanger", DimChanger);
    in.field("Box", Box);
    in.field("barAcier", barAcier);
}

}  // namespace game
