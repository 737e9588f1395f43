/*
 * Forwards impact positions to two separate effect pools, one for dust and one for blood; an unset
 * pool turns the request into a no-op.
 */
#include "game/stunt/hazards/dust_manager.h"

#include "game/stunt/hazards/create_object_pooling.h"

namespace game {

void DustManager::awake() { Instance = this; }

void DustManager::onDestroy() {
    // A later instance may already hold the slot, and it must stay.
    if (Instance == this) Instance = nullptr;
}

void DustManager::play(engine::Vec3 position) {
    if (obs) obs->_ChooseEffect(position);
}

void DustManager::playBlood(engine::Vec3 position) {
    if (Bloods) Bloods->_ChooseEffect(position);
}

void DustManager::inspect(engine::Inspector& in) {
    in.field("obs", obs);
    in.field("Bloods", Bloods);
}

}  // namespace game
