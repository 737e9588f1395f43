/*
 * Collects the names in a local vector and moves it into the member only once every record has
 * passed, so a failure leaves an empty list and not a partial one.
 */
#include "game/battle/data_names.h"

namespace game {

std::string DataNames::LoadDataNames(const std::vector<CSVReader::Record>& records, std::string_view source) {
    listdataNames.clear();
    std::vector<NamesProperties> names;
    names.reserve(records.size());
    for (const CSVReader::Record& r : records) {
        const std::string* name = r.find("Name");
        if (!name) return std::string(source) + ":" + std::to_string(r.line) + ": record has no Name";
        names.push_back({*name});
    }
    if (names.empty()) return std::string(source) + ":1: no names";
    listdataNames = std::move(names);
    return {};
}

}  // namespace game
