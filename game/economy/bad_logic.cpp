/*
 * Puts the run-wide values back to the defaults given at their declarations.
 */
#include "game/economy/bad_logic.h"

namespace game {

void BadLogic::reset() {
    powerEject = 4000;
    nameMap = 0;
    playing = pause = fake = trying = false;
    mapTrying = countShowtry = countShowRate = 0;
    clearBoosters();
}

}  // namespace game
