#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Where data files live, first match wins: $FLAILFALL_ASSETS; "assets" beside the executable (a
// build tree); "../share/flailfall" from the executable (an installed tree, whatever its prefix);
// the source tree's assets, for test binaries that live elsewhere in a build tree.
std::filesystem::path assetDir();
std::filesystem::path assetPath(const std::string& relative);

// The search behind assetDir() over given places. An explicit choice is taken as it stands so that
// a wrong one is reported by name; of the other places the first existing directory wins, and the
// last one is returned when none exists.
std::filesystem::path findAssetDir(std::string_view fromEnvironment, const std::filesystem::path& executableDir,
                                   const std::filesystem::path& sourceDir);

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
