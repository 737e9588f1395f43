#pragma once

namespace game {

// One row of the end-of-run score table.
struct SCORE {
    float value = 0;  // points per unit
    float times = 0;  // units achieved in this run
    int index = 0;    // the row on the end screen
};

}  // namespace game
