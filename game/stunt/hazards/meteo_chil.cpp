/*
 * Turns a body's first contact into a blast that outlives the body.
 */
#include "game/stunt/hazards/meteo_chil.h"

#include "engine/core/scene.h"
#include "game/stunt/hazards/effect_tnt.h"

namespace game {

void MeteoChil::onCollisionEnter2D(const engine::Collision2D&) {
    if (hit) return;
    hit = true;
    if (EffectTNT* blast = tnt.get()) {
        // Detached before the meteor is destroyed, so the blast doesn't go with its parent; the
        // world position is kept.
        blast->gameObject().setParent(nullptr, true);
        blast->transform().setRotation(0);
        blast->gameObject().setActive(true);
        blast->Play();
    }
    scene().destroy(gameObject());
}

void MeteoChil::inspect(engine::Inspector& in) {
    in.field("hit", hit);
    in.field("tnt", tnt);
}

}  // namespace game
