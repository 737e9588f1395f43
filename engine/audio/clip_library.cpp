/*
 * Builds the name-to-clip table by rendering each sound description on its own thread and then
 * adding the results one at a time on the calling thread. The map itself therefore needs no lock.
 */
#include "engine/audio/clip_library.h"

#include <future>
#include <stdexcept>

#include "engine/audio/synth.h"
#include "engine/core/assets.h"

namespace engine {

ClipLibrary ClipLibrary::fromFile(const std::string& path) { return fromSounds(SoundLoader::load(path)); }

ClipLibrary ClipLibrary::fromSounds(const SoundLoader::Sounds& sounds) {
    // The music loop dominates the synthesis time; rendering sounds side by side keeps start-up short.
    std::vector<std::future<AudioClip>> jobs;
    jobs.reserve(sounds.size());
    // Capturing by reference is sound here: a future from std::async waits for its task when
    // destroyed, so no job outlives this call, even when an exception leaves it.
    for (const auto& sound : sounds)
        jobs.push_back(std::async(std::launch::async, [&sound] { return Synth::render(sound.first, sound.second); }));
    ClipLibrary lib;
    for (auto& job : jobs) lib.add(job.get());
    return lib;
}

std::string ClipLibrary::defaultPath() { return assetPath("sounds.json").string(); }

const AudioClip& ClipLibrary::add(AudioClip clip) {
    if (clips_.contains(clip.name())) throw std::invalid_argument("clip \"" + clip.name() + "\" already exists");
    // Copied first, because the same call below moves the clip away.
    std::string name = clip.name();
    auto [it, inserted] = clips_.emplace(std::move(name), std::make_unique<AudioClip>(std::move(clip)));
    return *it->second;
}

const AudioClip* ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine
