/*
 * Tests the arenas from their JSON documents to the rendered picture: the rotating component, the
 * checks on malformed documents, the limits on what a valid one may build, and how the shipped
 * files look and play. Validation and building are separate entry points of ArenaBuilder, and both
 * take either a file or a parsed document with a name for its messages. Physics tests create a
 * PhysicsWorld on the engine before any bodies and then advance by fixed steps. Random seeds are
 * set just before the code that might draw, because the stream is static and carries over from one
 * test to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_cache.h"
#include "engine/store/settings_store.h"
#include "game/arena/arena_builder.h"
#include "game/arena/limite_de_la_map.h"
#include "game/arena/round_go.h"
#include "game/core/game_begin.h"
#include "game/core/game_manager.h"
#include "game/prefabs/fighter_prefab.h"

namespace game {
namespace {

using nlohmann::json;

TEST(RoundGo, WaitsThenTurnsInTheDrawnSense) {
    engine::Engine eng;
    // Over many seeds the sense flips exactly when the draw of -5..4 is positive.
    int flipped = 0;
    // Four of the ten possible draws, 1 to 4, are positive, so about 80 of 200 seeds should flip.
    // The bounds of 50 and 110 leave wide room for chance but still catch a sense that is stuck or
    // inverted.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::setSeed(seed);
        auto& o = eng.scene().createObject("Rotation");
        auto& r = o.addComponent<roundGo>();
        r.turnSpeed = 2;
        // One step is enough to have both the draw and the flip done: a speed of 2 becomes -2 for
        // a positive draw and stays 2 for zero or less.
        eng.fixedStep();
        EXPECT_GE(r.sens, -5);
        EXPECT_LE(r.sens, 4);
        EXPECT_EQ(r.turnSpeed, r.sens > 0 ? -2.0f : 2.0f);
        flipped += r.sens > 0;
        eng.scene().destroy(o);
        // Runs a frame after each destroy, before the next seed creates another object of the same
        // name.
        eng.headlessFrame();
    }
    EXPECT_GT(flipped, 50);
    EXPECT_LT(flipped, 110);

    auto& o = eng.scene().createObject("Rotation");
    auto& r = o.addComponent<roundGo>();
    r.turnSpeed = 1.5f;
    // Time counts fixed steps, not seconds. Steps 1 to 150 only wait, step 151 makes the first
    // turn of 1.5 degrees, and nine more bring the total to 10 * 1.5 = 15. The absolute value is
    // compared because the sense depends on the draw.
    for (int i = 0; i < 150; ++i) eng.fixedStep();
    EXPECT_EQ(r.time, 150);
    EXPECT_FLOAT_EQ(o.transform().localRotation(), 0) << "still for the first 150 steps";
    eng.fixedStep();
    EXPECT_FLOAT_EQ(std::fabs(o.transform().localRotation()), 1.5f);
    for (int i = 0; i < 9; ++i) eng.fixedStep();
    EXPECT_FLOAT_EQ(std::fabs(o.transform().localRotation()), 15.0f);
}

TEST(RoundGo, TurnsAKinematicBodyThroughTheSolver) {
    engine::Engine eng;
    engine::PhysicsWorld world(eng);
    engine::Random::setSeed(1);
    auto& o = eng.scene().createObject("Rotation");
    {
        engine::Scene::BuildScope scope(eng.scene());
        o.addComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);
        o.addComponent<engine::BoxCollider2D>().setSize({6, 0.5f});
        o.addComponent<roundGo>().turnSpeed = 1;
    }
    // Of the 160 steps, 150 are the wait and 10 turn by 1 degree each. The tolerance allows for
    // rounding on the way through the physics body.
    for (int i = 0; i < 160; ++i) eng.fixedStep();
    EXPECT_NEAR(std::fabs(o.transform().rotation()), 10.0f, 1e-3f);
}

// A minimal valid arena document, edited by the cases below.
json minimalArena() {
    // The cases below edit elements by index, so the order matters: 0 is the block and 1 is the
    // lethal water. Whatever is added here must stay valid, or a case could fail on something
    // other than its own edit.
    return json::parse(R"({
        "template": "Map1", "name": "Test",
        "backdrop": {"start": [0, 0, 0], "end": [1, 1, 1]},
        "elements": [
            {"type": "block", "at": [0, -1], "size": [10, 2]},
            {"type": "lethal", "hazard": "water", "at": [0, -5], "size": [4, 2]}
        ]})");
}

TEST(ArenaData, MalformedFilesNameTheFileAndMember) {
    // The unedited document has to pass first; otherwise a rejection below would say nothing about
    // the edit that was made.
    EXPECT_NO_THROW(ArenaBuilder::validate(minimalArena(), "arenas/map1.json"));
    // One defect per case: the edit breaks a copy of the minimal document, and the message is the
    // part of the error text that must appear, with the file and the path of the member.
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* message;
    };
    // Several numbers are picked to look fine after a careless conversion. 4294967300 is 2^32 + 4
    // and -4294967292 is -2^32 + 4, so both would become layer 4 if cut to 32 bits; 2147483648 is
    // one more than a 32-bit int holds; 1e39 fits a double but not a float. Infinity and NaN are
    // assigned in code because JSON text cannot express them.
    const Case cases[] = {
        {"missing template", [](json& j) { j.erase("template"); }, "arenas/map1.json: member template is missing"},
        {"wrong file", [](json& j) { j["template"] = "Map2"; }, "arenas/map1.json: member template is \"Map2\""},
        {"bad colour", [](json& j) { j["backdrop"]["end"] = "blue"; }, "arenas/map1.json: member backdrop.end must be a colour"},
        {"bad type", [](json& j) { j["elements"][0]["type"] = "blob"; }, "arenas/map1.json: member elements[0].type must be one of"},
        {"bad hazard", [](json& j) { j["elements"][1]["hazard"] = "fire"; }, "arenas/map1.json: member elements[1].hazard must be one of"},
        {"negative size", [](json& j) { j["elements"][0]["size"] = json::array({-1, 2}); }, "arenas/map1.json: member elements[0].size must be positive"},
        {"flat polygon", [](json& j) { j["elements"][0] = json::parse(R"({"type": "polygon", "points": [[0,0],[1,0],[2,0]]})"); },
         "arenas/map1.json: member elements[0].points encloses no area"},
        {"unknown palette", [](json& j) { j["elements"][0]["fill"] = "$rock"; }, "arenas/map1.json: member elements[0].fill names \"$rock\""},
        {"bad sky", [](json& j) { j["sky"] = "rain"; }, "arenas/map1.json: member sky must be"},
        {"bad slot", [](json& j) { j["elements"][0] = json::parse(R"({"type": "slot", "hazard": "Dragon"})"); },
         "arenas/map1.json: member elements[0].hazard must be one of"},
        {"bad spawns", [](json& j) { j["spawns"] = json::parse("[[0, 0]]"); }, "arenas/map1.json: member spawns must hold"},
        // Numbers beyond a float, or without a bound, must not reach Box2D or the sprite builders.
        {"coordinate beyond a float", [](json& j) { j["elements"][0]["at"] = json::array({1e39, 0}); },
         "arenas/map1.json: member elements[0].at must be [x, y] with numbers from -1000 to 1000"},
        {"infinite coordinate", [](json& j) { j["elements"][0]["at"] = json::array({0, INFINITY}); },
         "arenas/map1.json: member elements[0].at must be [x, y] with numbers from -1000 to 1000"},
        {"NaN rotation", [](json& j) { j["elements"][0]["rotation"] = NAN; },
         "arenas/map1.json: member elements[0].rotation must be a number from -3600 to 3600"},
        {"huge patterned block", [](json& j) { j["elements"][0]["size"] = json::array({1e8, 2}), j["elements"][0]["pattern"] = "bricks"; },
         "arenas/map1.json: member elements[0].size must be positive (at least 0.01) and at most 1000"},
        {"huge building", [](json& j) { j["elements"][0] = json::parse(R"({"type": "decor", "preset": "building", "size": [1e4, 1e4]})"); },
         "arenas/map1.json: member elements[0].size must be positive"},
        {"infinite spikes", [](json& j) { j["elements"][1] = json::parse(R"({"type": "lethal", "hazard": "spikes"})"), j["elements"][1]["size"] = json::array({INFINITY, 1}); },
         "arenas/map1.json: member elements[1].size must be positive"},
        {"layer truncated into range", [](json& j) { j["elements"][0]["layer"] = 4294967300ull; },
         "arenas/map1.json: member elements[0].layer must be a whole number from 0 to 31"},
        {"negative layer", [](json& j) { j["elements"][0]["layer"] = -4294967292ll; },
         "arenas/map1.json: member elements[0].layer must be a whole number from 0 to 31"},
        {"circle radius beyond a float", [](json& j) { j["elements"][0] = json::parse(R"({"type": "circle", "radius": 1e39})"); },
         "arenas/map1.json: member elements[0].radius must be a number from 0 to 100"},
        {"turn speed beyond a float", [](json& j) { j["elements"][0]["roundGo"] = json::parse(R"({"turnSpeed": -1e39})"); },
         "arenas/map1.json: member elements[0].roundGo.turnSpeed must be a number from -360 to 360"},
        {"colour beyond a float", [](json& j) { j["backdrop"]["start"] = json::array({1e39, 0, 0}); },
         "arenas/map1.json: member backdrop.start must be a colour [r, g, b(, a)] with numbers from 0 to 1"},
        {"backdrop scale beyond a float", [](json& j) { j["backdrop"]["scale"] = json::array({1, 1e39, 1}); },
         "arenas/map1.json: member backdrop.scale must be [x, y, z] with numbers from -1000 to 1000"},
        {"order beyond an int", [](json& j) { j["elements"][0] = json::parse(R"({"type": "decor", "preset": "rock", "order": 1e10})"); },
         "arenas/map1.json: member elements[0].order must be a whole number"},
        {"polygon of many points", [](json& j) {
             json pts = json::array();
             // Makes 65 points, one over the limit. The angle runs from 0 to 6.4 radians, about
             // once round the unit circle, so the shape encloses an area and the count is what
             // gets it refused.
             for (int i = 0; i < 65; ++i) pts.push_back(json::array({std::cos(i * 0.1), std::sin(i * 0.1)}));
             j["elements"][0] = json{{"type", "polygon"}, {"points", pts}};
         },
         "arenas/map1.json: member elements[0].points must hold at most 64 points"},
        {"wall shift beyond an int", [](json& j) { j["walls"] = json::parse(R"({"shift": {"index": 2147483648, "up": 1}})"); },
         "arenas/map1.json: member walls.shift.index must be a whole number from 0 to 63"},
    };
    for (const Case& c : cases) {
        // Each case edits its own copy, so defects do not add up.
        json doc = minimalArena();
        c.edit(doc);
        try {
            ArenaBuilder::validate(doc, "arenas/map1.json");
            // Reports without throwing, so the handler below does not see it and the remaining
            // cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::DataError& e) {
            // Looks for a part of the text, so the expected messages may stop short of the full
            // sentence. Only DataError is caught; an exception of another type escapes and fails
            // the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// The largest elements a file may hold build in bounded time and memory, and step without NaN.
TEST(ArenaData, LargestElementsBuildBoundedSpritesAndStepCleanly) {
    json doc = minimalArena();
    // The values sit on the limits named in the cases above: coordinates of 1000, sizes of 1000
    // and 0.01, a rotation of 3600, a radius of 100 and a turn speed of 360. Each pattern and
    // several presets get the largest area, where a sprite that grew with the area without a cap
    // would hold a huge number of parts.
    doc["elements"] = json::parse(R"([
        {"type": "block", "at": [0, -500], "size": [1000, 1000], "pattern": "bricks", "top": [1, 1, 1]},
        {"type": "block", "at": [0, -500], "size": [1000, 1000], "pattern": "planks"},
        {"type": "block", "at": [0, -500], "size": [1000, 1000], "pattern": "dots"},
        {"type": "block", "at": [0, -500], "size": [1000, 1000], "pattern": "stripes"},
        {"type": "lethal", "hazard": "water", "at": [0, -900], "size": [1000, 1000]},
        {"type": "lethal", "hazard": "spikes", "at": [1000, 1000], "size": [1000, 0.01], "rotation": 3600},
        {"type": "decor", "preset": "building", "size": [1000, 1000]},
        {"type": "decor", "preset": "stars", "size": [1000, 1000]},
        {"type": "decor", "preset": "grass", "size": [1000, 1000]},
        {"type": "circle", "at": [-1000, 1000], "radius": 100, "roundGo": {"turnSpeed": 360}}])");
    engine::Engine eng;
    engine::PhysicsWorld world(eng);
    engine::GameObject& root = ArenaBuilder::build(eng.scene(), doc, "arenas/map1.json");
    for (const auto* child : root.children()) {
        if (const auto* r = child->getComponent<engine::SpriteRenderer>()) {
            // The bound applies to each direct child of the root on its own, not to the arena as a
            // whole.
            EXPECT_LE(r->sprite.parts().size(), 10000u) << child->name();
        }
    }
    // The circle waits 150 steps before it turns, so 200 steps include 50 at full speed; a shorter
    // run would check it only at rest.
    for (int i = 0; i < 200; ++i) eng.fixedStep();
    for (const auto* child : root.children()) {
        const auto p = child->transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(child->transform().rotation()))
            << child->name();
    }
}

TEST(ArenaData, EveryShippedFileIsValid) {
    // The list comes from the game itself, so a file added there is checked here without a change
    // to the test.
    for (const std::string& file : GameBegin::arenaFiles()) EXPECT_NO_THROW(ArenaBuilder::validate(file)) << file;
    EXPECT_NO_THROW(LimiteDeLaMap::validate());
}

// Over where the fighters start, the height of a standing fighter with a raised weapon is free of
// scenery in every arena: nothing lodges there at the start and both can walk away. Ground that
// rises from below (a step, a slope) is fine; a solid thing above free space is not.
TEST(ArenaData, EverySpawnAreaIsClearOfSceneryOverhead) {
    // Constructed outside a scene, just to read the default name of the survival map, which the
    // loop leaves out.
    const GameBegin defaults;
    for (const std::string& file : GameBegin::arenaFiles()) {
        if (file == defaults.SurvivalMap) continue;
        engine::Engine eng;
        engine::PhysicsWorld world(eng);
        ArenaBuilder::build(eng.scene(), file);
        eng.fixedStep();
        // Returns the first collider at the point that is not a trigger, or null when there is
        // none. Triggers do not count as solid here.
        auto solidAt = [](engine::Vec2 p) -> engine::Collider2D* {
            for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(p))
                if (!c->isTrigger()) return c;
            return nullptr;
        };
        // The first solid point above free space in the columns over the spawn.
        auto overhead = [&](engine::Vec2 spawn, engine::Vec2& at) -> engine::Collider2D* {
            for (float dx = -1.6f; dx <= 1.6f; dx += 0.4f) {
                // Starts afresh for each column, since one column may begin inside a slope while
                // its neighbour begins in the open.
                bool free = false;
                for (float dy = 0.2f; dy <= 6.4f; dy += 0.2f) {
                    // The caller's variable doubles as the scan position, so on a hit it already
                    // holds the point to report.
                    at = spawn + engine::Vec2{dx, dy};
                    engine::Collider2D* c = solidAt(at);
                    // Solid points count only once a free one has been met below them. With ground
                    // at 0.2 and 0.4, air at 0.6 and a beam at 3.0, the ground is passed over and
                    // the beam is returned. Testing before the update below means that a point
                    // never counts as free space for itself.
                    if (c && free) return c;
                    free = free || !c;
                }
            }
            return nullptr;
        };
        for (const engine::Vec2 spawn : ArenaBuilder::info(file).spawns) {
            engine::Vec2 at;
            if (engine::Collider2D* c = overhead(spawn, at))
                ADD_FAILURE() << file << ": " << c->gameObject().name() << " at (" << at.x << ", " << at.y
                              << ") over the spawn at (" << spawn.x << ", " << spawn.y << ")";
        }
    }
}

TEST(ArenaData, BuildingDrawsNothingFromTheGameRandomStream) {
    engine::Engine eng;
    engine::PhysicsWorld world(eng);
    engine::Random::setSeed(99);
    // This is the first number that seed 99 gives. After seeding again and building, the next draw
    // must be the same one; a single draw made during the build would shift the stream and change
    // what the game draws later.
    const int before = engine::Random::range(0, 1000000);
    engine::Random::setSeed(99);
    ArenaBuilder::build(eng.scene(), "arenas/map5.json");
    EXPECT_EQ(engine::Random::range(0, 1000000), before);
}

// Renders every arena as the duel shows it, with both fighters in place, into PNGs (in
// $FLAILFALL_ARENA_SHOTS, or the temporary folder), so the arenas can be looked at.
TEST(ArenaLook, EveryArenaRendersHeadless) {
    const char* dirEnv = std::getenv("FLAILFALL_ARENA_SHOTS");
    // An unset variable and an empty one both lead to the temporary folder.
    const std::filesystem::path dir = dirEnv && *dirEnv ? std::filesystem::path(dirEnv)
                                                         : std::filesystem::temp_directory_path() / "flailfall_arenas";
    std::filesystem::create_directories(dir);
    engine::SettingsStore store;
    // The installed store is a local of this test, so the previous one is put back both on the
    // skip path and at the end.
    auto* previous = engine::SettingsStore::install(&store);
    std::unique_ptr<engine::SdlRenderBackend> backend;
    // A machine that cannot create the offscreen renderer skips the test instead of failing it.
    // The store is restored before the skip, because GTEST_SKIP returns from the test.
    try {
        backend = std::make_unique<engine::SdlRenderBackend>(engine::SdlRenderOptions{1280, 720, true});
    } catch (const std::exception& e) {
        engine::SettingsStore::install(previous);
        GTEST_SKIP() << "no offscreen renderer: " << e.what();
    }
    engine::TextCache text(*backend);
    // Index -1 stands for the survival arena and the others are map numbers. With 21 left out, the
    // loop makes 32 pictures.
    for (int index = -1; index < 32; ++index) {
        if (index == 21) continue;
        // Engine, world and render system are new for each arena, while the backend and the text
        // cache are shared by all rounds. The render system is declared after the engine and so is
        // destroyed before it.
        engine::Engine eng;
        engine::PhysicsWorld world(eng);
        engine::RenderSystem render(*backend, &text);
        eng.addSystem(render);
        // A fixed seed gives each arena the same draws from one run to the next, so its pictures
        // can be compared.
        engine::Random::setSeed(5);
        engine::Scene& s = eng.scene();
        auto& gm = s.createObject("GameManager").addComponent<Skirmish::GameManager>();
        // Mode and map are set on the manager before GameBegin joins the scene below, and the
        // arena it holds is checked after 30 frames.
        gm.Survival = index == -1;
        gm.map = index;
        gm.HealthBar = index == 22;
        gm.OnePlayer = false;
        {
            engine::Scene::BuildScope scope(s);
            buildFighter(s, false, {-5, 2});
            buildFighter(s, true, {5, 2});
            auto& cam = s.createObject("Main Camera");
            cam.setTag("MainCamera");
            // Map 28 is shown from higher up and with a wider view than the rest, 16 against 10.5.
            cam.transform().setPosition(engine::Vec3{0, index == 28 ? 8.0f : 3.0f, -10});
            cam.addComponent<engine::Camera>().orthographicSize = index == 28 ? 16.0f : 10.5f;
        }
        GameBegin& gb = GameBegin::addToScene(s);
        for (int i = 0; i < 30; ++i) eng.headlessFrame();
        ASSERT_NE(gb.arena(), nullptr) << index;
        const std::string name = index < 0 ? "survival" : "arena_" + std::to_string(index);
        const auto file = (dir / (name + ".png")).string();
        EXPECT_TRUE(render.saveScreenshot(file)) << file;
        // The two thresholds are a rough guard against a nearly empty picture: few renderers
        // drawn, or a PNG so small that it must be almost one flat colour.
        EXPECT_GT(render.stats().renderersDrawn, 15) << name;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << name;
        s.clearAll();
        // The instance is static and outlasts this round's engine, so it is reset before the next
        // round creates its own manager.
        Skirmish::GameManager::instance.reset();
    }
    engine::SettingsStore::install(previous);
}

}  // namespace
}  // namespace game
