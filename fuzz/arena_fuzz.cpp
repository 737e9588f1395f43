// The arena reader and builder: a file either fails with a DataError or builds an arena whose
// physics steps without tripping Box2D or the sanitizers.
#include <string>

#include "engine/core/assets.h"
#include "engine/core/data_json.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "fuzz/fuzz_target.h"
#include "game/arena/arena_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json doc;
    try {
        doc = engine::parseDataJson(fuzzText(data, size), "arenas/fuzz.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    // The file name follows the template, as the match set-up's does, so that valid files build.
    std::string file = "arenas/fuzz.json";
    if (doc.is_object() && doc.contains("template") && doc["template"].is_string())
        file = game::ArenaBuilder::fileForTemplate(doc["template"].get<std::string>());
    engine::Engine eng;
    engine::PhysicsWorld world(eng);
    try {
        game::ArenaBuilder::build(eng.scene(), doc, file);
    } catch (const engine::DataError&) {
        return 0;
    }
    for (int i = 0; i < 200; ++i) eng.fixedStep();  // past the 150 steps after which arenas start turning
    return 0;
}
