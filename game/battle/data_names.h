#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/csv_reader.h"

namespace game {

struct NamesProperties {
    std::string Name;
};

// The ladder opponents' display names, in file order.
class DataNames {
public:
    std::vector<NamesProperties> listdataNames;

    // The name the ladder uses when the table gave none.
    static constexpr std::string_view kFallbackName = "Rival";

    // Replaces the list with one entry per record. A record without "Name" makes the table unusable:
    // the list is left empty and the returned message ("FILE:LINE: ...") says where; empty when fine.
    std::string LoadDataNames(const std::vector<CSVReader::Record>& records, std::string_view source = "names.csv");
};

}  // namespace game
