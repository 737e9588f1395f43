#include "game/stunt/hazards/effect_tnt.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/particle_system.h"
#include "game/stunt/hazards/launcher_trigger.h"

namespace game {

void EffectTNT::onEnable() {
    if (playOnEnable) Play();
}

void EffectTNT::Play() {
    if (auto* p = parS.get()) {
        p->clear();
        p->play();
    }
    playHazardSound(ads.get(), "explosion");
    playing = true;
    if (auto* c = circleCollider2D.get()) {
        // Every blast grows from nothing, a second one on the same object too.
        c->setRadius(0);
        c->setEnabled(true);
    }
    startCoroutine(expire());
}

engine::Coroutine EffectTNT::expire() {
    co_await engine::WaitForSecondsRealtime{kLifetime};
    if (compareTag("BOM")) scene().destroy(gameObject());
    else gameObject().setActive(false);
}

void EffectTNT::fixedUpdate() {
    engine::CircleCollider2D* c = circleCollider2D.get();
    if (!c) return;
    if (!playing) {
        if (c->enabled()) c->setEnabled(false);
        return;
    }
    const float r = std::min(c->radius() + kGrowth, maxRadius);
    // Tenths add up to a little under a whole number: within a hair counts as full size.
    if (r >= maxRadius - 1e-4f) {
        c->setRadius(maxRadius);
        c->setEnabled(false);
        playing = false;
    } else {
        c->setRadius(r);
    }
}

void EffectTNT::inspect(engine::Inspector& in) {
    in.field("playing", playing);
    in.field("maxRadius", maxRadius);
    in.field("playOnEnable", playOnEnable);
    in.readOnly("radius", circleCollider2D ? circleCollider2D->radius() : 0.0f);
    in.readOnly("colliderOn", circleCollider2D && circleCollider2D->enabled());
}

}  // namespace game
