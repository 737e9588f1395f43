/*
 * Counts physics steps from zero at each enable and deactivates the object once the count reaches
 * the limit.
 */
#include "game/fighter/destroy_in_time.h"

namespace game {

void DestroyInTime::onEnable() { time = 0; }

void DestroyInTime::fixedUpdate() {
    time += 1;
    if (time >= timeToDesactive) {
        time = 0;
        gameObject().setActive(false);
    }
}

void DestroyInTime::inspect(engine::Inspector& in) {
    in.field("time", time);
    in.field("timeToDesactive", timeToDesactive);
}

}  // namespace game
