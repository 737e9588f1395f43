#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every fuzz target defines this; libFuzzer calls it, or replay_main.cpp replays files through it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

inline std::string_view fuzzText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
