/*
 * Holds the row's x within its bounds in the late update, through the clamp shared with the
 * vertical lists.
 */
#include "game/stunt/select/scroll_view_map.h"

#include "game/stunt/select/scroll_clamp.h"

namespace game {

void ScrollViewMap::lateUpdate() { clampScrollContent(rectContent.get(), 0, minX, maxX); }

void ScrollViewMap::inspect(engine::Inspector& in) {
    in.field("minX", minX);
    in.field("maxX", maxX);
}

}  // namespace game
