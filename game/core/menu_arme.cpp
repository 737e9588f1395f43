/*
 * Exposes the weapon id shared by both sides' previews for inspection.
 */
#include "game/core/menu_arme.h"

#include "engine/core/inspector.h"

namespace game {

void MenuArme::inspect(engine::Inspector& in) { in.field("num", num); }

}  // namespace game
