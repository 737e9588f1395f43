// The --input reader: any bytes give a script or a one-line error, never a crash.
#include <string>

#include "app/input_script.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto script = app::parseInputScript(std::string(fuzzText(data, size)), "fuzz.json", error);
    if (!script && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
    return 0;
}
