/*
 * Finds the screen rectangle that clips an object by walking up its parents and intersecting the
 * bounding boxes of the enabled masks that have a rectangle.
 */
#include "engine/ui/ui_mask.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"

namespace engine {

bool UiMask::clipFor(const GameObject& object, Vec2& min, Vec2& max) {
    bool any = false;
    // A mask clips its children, not its own graphic.
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        auto* mask = o->getComponent<UiMask>();
        auto* rect = o->getComponent<UiRect>();
        if (!mask || !mask->enabled() || !rect) continue;
        const auto corners = rect->screenCorners();
        Vec2 lo = corners[0], hi = corners[0];
        for (const Vec2& c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        if (!any) {
            min = lo;
            max = hi;
            any = true;
        } else {
            // Masks that do not overlap leave a minimum above the maximum while the result is
            // still true; callers have to read that as an empty area.
            min = {std::max(min.x, lo.x), std::max(min.y, lo.y)};
            max = {std::min(max.x, hi.x), std::min(max.y, hi.y)};
        }
    }
    return any;
}

}  // namespace engine
