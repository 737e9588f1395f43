/*
 * Runs a particle effect as a timed show: _Play starts it, update counts unscaled seconds and ends
 * it, and resetGO cuts it short.
 */
#include "game/stunt/hazards/firework_script.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/economy/sound_script.h"

namespace game {

void FireworkScript::_Play() {
    if (auto* p = fireWork.get()) {
        // The particle object is off between shows, so it is woken before it is moved and
        // restarted; clear drops sparks left from an earlier show.
        p->gameObject().setActive(true);
        p->transform().setPosition(transform().position());
        p->clear();
        p->play();
    }
    timer = 0;
    play = true;
    if (SoundScript::Instance) SoundScript::Instance->playClip_fireWork();
}

void FireworkScript::resetGO() {
    timer = 0;
    play = false;
    if (auto* p = fireWork.get()) p->gameObject().setActive(false);
    // Only a reset hides this sprite; a show that runs out in update leaves it as it was.
    if (auto* s = spr.get()) s->setEnabled(false);
}

void FireworkScript::update() {
    if (!play) return;
    const float dt = engine::Time::unscaledDeltaTime();
    // The end screen stops time; the sparks go on in real time.
    if (engine::Time::timeScale() < 0.01f)
        if (auto* p = fireWork.get()) p->simulate(dt);
    timer += dt;
    if (timer < kShowSeconds) return;
    play = false;
    if (auto* p = fireWork.get()) p->gameObject().setActive(false);
}

void FireworkScript::inspect(engine::Inspector& in) {
    in.field("timer", timer);
    in.field("play", play);
}

}  // namespace game
