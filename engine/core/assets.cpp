/*
 * Finds the asset folder and reads whole files into memory. assetDir collects the environment
 * variable, the executable's folder and the built-in source path, then leaves the choice to
 * findAssetDir, which works only on the places it is given.
 */
#include "engine/core/assets.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace engine {

std::filesystem::path findAssetDir(std::string_view fromEnvironment, const std::filesystem::path& executableDir,
                                   const std::filesystem::path& sourceDir) {
    if (!fromEnvironment.empty()) return std::filesystem::path(fromEnvironment);
    std::vector<std::filesystem::path> places;
    if (!executableDir.empty()) {
        places.push_back(executableDir / "assets");
        places.push_back(executableDir / ".." / "share" / "flailfall");
    }
    places.push_back(sourceDir);
    for (const auto& dir : places) {
        // With an error_code, a place that cannot be examined counts as no directory instead of
        // throwing, and the search moves on.
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec)) return dir.lexically_normal();
    }
    return sourceDir;
}

std::filesystem::path assetDir() {
    // Worked out on the first call and kept, so later changes to the environment variable have no
    // effect.
    static const std::filesystem::path dir = [] {
        const char* env = std::getenv("FLAILFALL_ASSETS");
        std::filesystem::path exeDir;
        // The caller owns this string and must free it with SDL_free. On null, exeDir stays empty
        // and findAssetDir skips its places.
        if (char* base = SDL_GetBasePath()) {
            exeDir = base;
            SDL_free(base);
        }
        return findAssetDir(env ? env : "", exeDir, FLAILFALL_ASSET_DIR);
    }();
    return dir;
}

std::filesystem::path assetPath(const std::string& relative) { return assetDir() / relative; }

std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw DataError(path.string() + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path.string() + ": cannot be read");
    std::string text;
    char chunk[64 * 1024];
    // Read in chunks up to the cap: the size a file reports means nothing for pipes and devices.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            throw DataError(path.string() + ": is larger than " +
                            (maxBytes % (1u << 20) == 0 ? std::to_string(maxBytes >> 20) + " MiB"
                                                        : std::to_string(maxBytes) + " bytes"));
    }
    // A normal end of file sets eof and fail but not bad, so this catches only real read errors.
    if (in.bad()) throw DataError(path.string() + ": cannot be read");
    return text;
}

}  // namespace engine
