#pragma once
#include <string>

#include "game/battle/data_names.h"

namespace game {

// Fills a names table from its CSV asset: the one way names.csv is read, for the controller and
// for the checks of the shipped data.
class LoadDataHelper {
public:
    std::string dataNamesText = "names.csv";  // asset path
    DataNames dataNames;

    // Reads the asset into `dataNames`. A missing or malformed table is one log line naming the
    // file and line; the list is then empty and the ladder goes on with the fallback name.
    // Returns whether the table loaded.
    bool LoadDataName();
};

}  // namespace game
