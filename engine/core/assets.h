#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Where data files live: $FLAILFALL_ASSETS, else "assets" beside the executable, else the source tree's.
std::filesystem::path assetDir();
std::filesystem::path assetPath(const std::string& relative);
// Reads a whole data file; throws DataError when it is unreadable or larger than maxBytes, so that
// a wrong path (a device, a huge file) ends in a message instead of exhausting memory.
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;
std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxDataFileBytes);

// A data file that cannot be used; the message names the file and the offending member.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
