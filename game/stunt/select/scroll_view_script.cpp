/*
 * Holds a list's y within its bounds in the late update, with axis 1 of the shared clamp.
 */
#include "game/stunt/select/scroll_view_script.h"

#include "game/stunt/select/scroll_clamp.h"

namespace game {

void ScrollViewScript::lateUpdate() { clampScrollContent(rectContent.get(), 1, min, max); }

void ScrollViewScript::inspect(engine::Inspector& in) {
    in.field("min", min);
    in.field("max", max);
}

}  // namespace game
