/*
 * Ties a particle effect to its object's active state, so switching the object on is enough to
 * replay it.
 */
#include "game/stunt/hazards/hit_control.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace game {

void HitControl::onEnable() {
    if (!pars) getComponent(pars);
    if (auto* p = pars.get()) {
        p->clear();
        p->play();
    }
}

void HitControl::onDisable() {
    if (auto* p = pars.get()) p->clear();
}

void HitControl::update() {
    const auto* p = pars.get();
    // Without a particle system the object switches off at its first update.
    if (!p || !p->isAlive()) gameObject().setActive(false);
}

void HitControl::inspect(engine::Inspector& in) { in.field("pars", pars); }

}  // namespace game
