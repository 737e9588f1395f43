/*
 * Exposes the arena number that redrawArenaPreviews() compares with the chosen arena.
 */
#include "game/core/menu_map.h"

#include "engine/core/inspector.h"

namespace game {

void map::inspect(engine::Inspector& in) { in.field("MapNum", MapNum); }

}  // namespace game
