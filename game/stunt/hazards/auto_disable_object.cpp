/*
 * Switches the parent object off, or does nothing when there is none.
 */
#include "game/stunt/hazards/auto_disable_object.h"

#include "engine/core/game_object.h"

namespace game {

void AutoDisableObject::disableParent() {
    if (engine::GameObject* p = gameObject().parent()) p->setActive(false);
}

}  // namespace game
