/*
 * Turns entries into the zone into the burst and the slow motion, with the play flag limiting the
 * particles to one start.
 */
#include "game/stunt/intro/check_intro.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "game/stunt/intro/slow_motion_intro.h"

namespace game {

void CheckIntro::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer() == engine::Physics2D::NameToLayer("Default")) return;
    if (!play) {
        play = true;
        if (auto* p = pars.get()) p->play();
    }
    // Reached on later entries too; startSlow returns at once when locked is set.
    if (SlowMotionIntro::Instance) SlowMotionIntro::Instance->startSlow();
}

void CheckIntro::inspect(engine::Inspector& in) { in.field("play", play); }

}  // namespace game
