/*
 * Reads the names asset and parses it, turning a read error and a bad table alike into a log line
 * and a false result.
 */
#include "game/battle/load_data_helper.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace game {

bool LoadDataHelper::LoadDataName() {
    std::string text;
    try {
        text = engine::readTextFile(engine::assetPath(dataNamesText));
    } catch (const engine::DataError& e) {
        // The parser does not run on this path, so names from an earlier load are cleared here.
        dataNames.listdataNames.clear();
        engine::Log::write(e.what());
        return false;
    }
    const std::string problem = dataNames.LoadDataNames(CSVReader::Read(text), dataNamesText);
    if (!problem.empty()) engine::Log::write(problem);
    return problem.empty();
}

}  // namespace game
