/*
 * Makes a menu button pulse: start() takes the x scale as the resting size and derives both limits
 * from it, and fixedUpdate() steps between them.
 */
#include "game/core/menu_make_view.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"

namespace game {

void makeview::start() {
    taille = normaltaille = transform().localScale().x;
    Maxtaille = normaltaille * 1.1f;
    Mintaille = normaltaille / 1.1f;
}

void makeview::fixedUpdate() {
    // A flat button at taille 1 gets height 0.6, at 1.1 height 0.65.
    const float h = newButtonGrwo ? taille * 0.5f + 0.1f : taille;
    transform().setLocalScale({taille, h, taille});
    const float stepSize = normaltaille / 150.0f;
    taille += grow ? stepSize : -stepSize;
    // Tested after the step, so taille passes a limit by less than one step before turning.
    if (taille > Maxtaille) grow = false;
    if (taille < Mintaille) grow = true;
}

void makeview::inspect(engine::Inspector& in) {
    in.field("taille", taille);
    in.field("normaltaille", normaltaille);
    in.field("Maxtaille", Maxtaille);
    in.field("Mintaille", Mintaille);
    in.field("grow", grow);
    in.field("newButtonGrwo", newButtonGrwo);
}

}  // namespace game
