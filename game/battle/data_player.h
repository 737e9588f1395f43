#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/csv_reader.h"

namespace game {

struct PlayerProperties {
    int Level = 0;
    float Hp = 0;
    float Fall = 0;
    float Atk = 0;
    float Force = 0;
    float Gold = 0;
    float Gem = 0;
};

// Player statistics by level. The table format is kept with the names table; nothing in the game
// reads it yet.
class DataPlayer {
public:
    std::vector<PlayerProperties> listdataPlayer;

    // Replaces the list with one entry per record; numbers are read without the locale. A missing or
    // unreadable number leaves the list empty and the returned message says where; empty when fine.
    std::string LoadDataPlayer(const std::vector<CSVReader::Record>& records, std::string_view source = "players.csv");
};

}  // namespace game
