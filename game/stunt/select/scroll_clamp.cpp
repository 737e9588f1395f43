/*
 * Pulls one coordinate of a scroll list's content back into its range, taking the two bounds in
 * either order and leaving null content alone.
 */
#include "game/stunt/select/scroll_clamp.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"

namespace game {

void clampScrollContent(engine::UiRect* content, int axis, float min, float max) {
    if (!content) return;
    engine::Vec2 p = content->anchoredPosition;
    float& v = axis == 0 ? p.x : p.y;
    const float clamped = std::clamp(v, std::min(min, max), std::max(min, max));
    if (clamped == v) return;
    v = clamped;
    content->setAnchoredPosition(p);
}

}  // namespace game
