#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_loader.h"

namespace engine {

// Every clip of the game by name, synthesised once at start-up. Clips keep their address for the
// library's lifetime (the mixer plays them by pointer), so a name can be added only once.
class ClipLibrary {
public:
    ClipLibrary() = default;
    ClipLibrary(ClipLibrary&&) noexcept = default;
    ClipLibrary& operator=(ClipLibrary&&) noexcept = default;

    // Reads and synthesises a sounds file; throws std::runtime_error naming the file and the
    // offending member when it is unreadable or malformed.
    static ClipLibrary fromFile(const std::string& path);
    static ClipLibrary fromSounds(const SoundLoader::Sounds& sounds);
    // sounds.json in the asset folder (see assetDir()).
    static std::string defaultPath();

    // Throws std::invalid_argument if the name is taken.
    const AudioClip& add(AudioClip clip);
    // nullptr when there is no such clip.
    const AudioClip* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }
    bool empty() const { return clips_.empty(); }

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
