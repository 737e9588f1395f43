#pragma once
#include <string>
#include <vector>

#include "game/stunt/select/choice_items.h"

namespace game {

// tuning/stunt_unlocks.json: the vehicle and character lists of the choice panels with their
// prices and video counts, and the levels offered for videos (read, checked and kept once).
struct StuntUnlockTuning {
    int vehicleVideos = 2, characterVideos = 4;
    std::vector<ITEM_VEHICLE> vehicles;      // pictures filled in by the panel builders
    std::vector<ITEM_CHARACTER> characters;
    std::vector<int> levelsByVideo;
};
const StuntUnlockTuning& stuntUnlockTuning();
// Throws engine::DataError naming the file and member when the lists are broken.
void validateStuntUnlocks();

}  // namespace game
