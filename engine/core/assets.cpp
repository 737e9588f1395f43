#include "engine/core/assets.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

std::filesystem::path assetDir() {
    static const std::filesystem::path dir = [] {
        if (const char* env = std::getenv("FLAILFALL_ASSETS"); env && *env) return std::filesystem::path(env);
        if (char* base = SDL_GetBasePath()) {
            std::filesystem::path beside = std::filesystem::path(base) / "assets";
            SDL_free(base);
            if (std::filesystem::is_directory(beside)) return beside;
        }
        return std::filesystem::path(FLAILFALL_ASSET_DIR);
    }();
    return dir;
}

std::filesystem::path assetPath(const std::string& relative) { return assetDir() / relative; }

std::string readTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path.string() + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace engine
