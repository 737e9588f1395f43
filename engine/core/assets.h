#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Where data files live: $FLAILFALL_ASSETS, else "assets" beside the executable, else the source tree's.
std::filesystem::path assetDir();
std::filesystem::path assetPath(const std::string& relative);
std::string readTextFile(const std::filesystem::path& path);  // throws DataError when unreadable

// A data file that cannot be used; the message names the file and the offending member.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
