/*
 * Switches blood on at creation, whatever the field held before, and registers the component
 * through the first-instance helper.
 */
#include "game/stunt/check_blood.h"

#include "engine/core/persistent_instance.h"

namespace game {

void CheckBlood::awake() {
    blood = true;
    engine::keepFirstInstance(*this, instance);
}

void CheckBlood::inspect(engine::Inspector& in) {
    in.field("blood", blood);
    in.field("versionReview", versionReview);
}

}  // namespace game
