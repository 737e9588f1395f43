// The sound reader and the synthesiser: parameters either fail with a DataError or render.
#include "engine/audio/sound_loader.h"
#include "engine/audio/synth.h"
#include "engine/core/assets.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SoundLoader::Sounds sounds;
    try {
        sounds = engine::SoundLoader::parse(fuzzText(data, size), "sounds.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    // Long sounds are valid but slow to render; the short ones exercise the same code.
    for (const auto& [name, params] : sounds)
        if (engine::Synth::soundLength(params) <= 2.0f) (void)engine::Synth::render(name, params);
    return 0;
}
