/*
 * Passes a position on to one effect pool, reachable through Instance between awake and onDestroy;
 * without a pool, play does nothing.
 */
#include "game/stunt/hazards/gear_effect_man.h"

#include "game/stunt/hazards/create_object_pooling.h"

namespace game {

void GearEffectMan::awake() { Instance = this; }

void GearEffectMan::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GearEffectMan::play(engine::Vec3 position) {
    if (Ob) Ob->_ChooseEffect(position);
}

void GearEffectMan::inspect(engine::Inspector& in) { in.field("Ob", Ob); }

}  // namespace game
