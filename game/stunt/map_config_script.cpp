/*
 * Exposes the centre reference and view size to the inspector.
 */
#include "game/stunt/map_config_script.h"

namespace game {

void MapConfigScript::inspect(engine::Inspector& in) {
    in.field("_Center", _Center);
    in.field("sizeCam", sizeCam);
}

}  // namespace game
