/*
 * Switches the linked push object on each time this component is enabled; an unset link does
 * nothing.
 */
#include "game/fighter/explsion_active_knock_back.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"

namespace game {

void explsionActiveKnockBack::onEnable() {
    if (KnockBack) KnockBack->setActive(true);
}

void explsionActiveKnockBack::inspect(engine::Inspector& in) { in.field("KnockBack", KnockBack); }

}  // namespace game
