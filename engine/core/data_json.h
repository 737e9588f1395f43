#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parses one JSON data file. Every fault the JSON library can report (syntax, a number beyond a
// double's range, nesting deeper than kMaxDataJsonDepth) becomes one DataError that names the file
// and the member being read when it happened.
inline constexpr int kMaxDataJsonDepth = 64;
nlohmann::json parseDataJson(std::string_view text, const std::string& file);

// Reads and parses a data file (size-capped as readTextFile is).
nlohmann::json loadDataJson(const std::string& path, const std::string& fileName);

}  // namespace engine
