/*
 * Places the label at the target's x and y plus an offset, keeps the label's own z, and sets its
 * rotation back to zero.
 */
#include "game/battle/name_tag.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"

namespace game {

void NameTag::follow() {
    if (!target) return;
    const engine::Vec3 at = target->transform().position();
    transform().setPosition(engine::Vec3{at.x + offset.x, at.y + offset.y, transform().position().z});
    transform().setRotation(0);
}

void NameTag::inspect(engine::Inspector& in) {
    in.field("target", target);
    in.field("offset", offset);
}

}  // namespace game
