// The names table reader (names.csv): any bytes give a list of names, never a crash.
#include <string>

#include "fuzz/fuzz_target.h"
#include "game/core/game_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)game::Skirmish::GameManager::loadNames(std::string(fuzzText(data, size)));
    return 0;
}
