// The names table reader (names.csv): any bytes give records and a names list or a message,
// never a crash.
#include <string>

#include "fuzz/fuzz_target.h"
#include "game/battle/csv_reader.h"
#include "game/battle/data_names.h"
#include "game/battle/data_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto records = game::CSVReader::Read(fuzzText(data, size));
    game::DataNames names;
    (void)names.LoadDataNames(records);
    game::DataPlayer players;
    (void)players.LoadDataPlayer(records);
    return 0;
}
