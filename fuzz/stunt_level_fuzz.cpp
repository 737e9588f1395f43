// The stunt level reader and builder: a file stands in for level 0 and either fails with a
// DataError or builds a level whose physics steps without tripping Box2D or the sanitizers.
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "fuzz/fuzz_target.h"
#include "game/prefabs/stunt_level_prefab.h"
#include "game/prefabs/tuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::DataFiles::clearCache();
    engine::Engine eng;
    engine::PhysicsWorld world(eng);
    try {
        game::DataFiles::loadText(game::stuntLevelFile(0), fuzzText(data, size));
        game::validateStuntLevel(0);
        eng.scene().instantiate(game::stuntLevelPrefab(0));
        (void)game::stuntLevelPreview(0, {440, 220});
    } catch (const engine::DataError&) {
        game::DataFiles::clearCache();
        return 0;
    }
    for (int i = 0; i < 200; ++i) eng.fixedStep();
    game::DataFiles::clearCache();
    return 0;
}
