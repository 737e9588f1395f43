// The tuning readers: the input stands in for each tuning file in turn and is checked as the game
// checks it at start (building the weapons into a scratch scene).
#include "engine/core/assets.h"
#include "fuzz/fuzz_target.h"
#include "game/core/endgame.h"
#include "game/prefabs/fighter_prefab.h"
#include "game/prefabs/tuning.h"
#include "game/prefabs/weapon_prefabs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzText(data, size);
    const struct {
        const char* file;
        void (*check)();
    } readers[] = {
        {"tuning/fighter.json", game::validateFighterTuning},
        {"tuning/weapons.json", game::validateWeaponTuning},
        {"tuning/links.json", [] { (void)game::endgame::storePageAddress(); }},
    };
    for (const auto& r : readers) {
        game::DataFiles::clearCache();
        try {
            game::DataFiles::loadText(r.file, text);
            r.check();
        } catch (const engine::DataError&) {
        }
    }
    game::DataFiles::clearCache();
    return 0;
}
