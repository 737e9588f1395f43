// The stunt level files: every shipped level reads, a broken member is named with its file, and
// the prop registry builds stunt props and arena hazards by name.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "game/arena/tnt_script.h"
#include "game/prefabs/stunt_level_prefab.h"
#include "game/prefabs/tuning.h"
#include "game/stunt/map_config_script.h"
#include "game/stunt/stunt_mover.h"
#include "game/stunt/stunt_props.h"

namespace game {
namespace {

using nlohmann::json;

// Reads the file straight from the assets and not through DataFiles, so the result is the
// untouched level even while a changed copy is loaded in its place. A missing or malformed file
// makes json::parse throw.
json shippedLevel(int level) {
    std::ifstream in(engine::assetPath(stuntLevelFile(level)));
    return json::parse(in);
}

// Puts a changed copy of level 0 in its place for one check.
class LevelFileTest : public ::testing::Test {
protected:
    // Runs after each test of the fixture, also after a failed ASSERT, so a level 0 put in by
    // loadText does not reach the next test.
    ~LevelFileTest() override { DataFiles::clearCache(); }
    // Returns the message of the DataError that validation throws for this document, or an empty
    // string when it is accepted. An exception of another type passes through and fails the test.
    // The cache is cleared first because the case before left its own document under the same
    // name.
    std::string errorOf(const json& doc) {
        DataFiles::clearCache();
        DataFiles::loadText(stuntLevelFile(0), doc.dump());
        try {
            validateStuntLevel(0);
        } catch (const engine::DataError& e) {
            return e.what();
        }
        // An empty result contains neither the file name nor the member, so a broken document that
        // validates fails both checks in the caller.
        return {};
    }
};

TEST_F(LevelFileTest, ShippedLevelsReadWithUniqueIdsAndTheFirstIsSimpleStairs) {
    const int n = stuntLevelCount();
    // Without this the loop below could run zero times and pass, and level 0 would be asked for
    // without existing.
    ASSERT_GE(n, 1);
    std::set<std::string> ids;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(stuntLevelFile(i));
        ASSERT_NO_THROW(validateStuntLevel(i));
        const StuntLevelInfo info = stuntLevelInfo(i);
        // The insert reports false for an id already in the set. Ids must differ because a level's
        // unlock key in the store is made from its id, so two levels with one id would be unlocked
        // together.
        EXPECT_TRUE(ids.insert(info.id).second) << "id " << info.id << " used twice";
        EXPECT_GE(info.pointLevel, 1);
    }
    EXPECT_EQ(stuntLevelInfo(0).id, "SIMPLE STAIRS");
}

TEST_F(LevelFileTest, BrokenMembersNameTheFileAndMember) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        // Looked for anywhere in the message, so the wording around it may change but the path of
        // the member may not. For an array entry the path carries its index, as in props[0].count.
        const char* member;
    };
    const Case cases[] = {
        {"no id", [](json& d) { d.erase("id"); }, "member id"},
        {"empty id", [](json& d) { d["id"] = ""; }, "member id"},
        {"bar goal zero", [](json& d) { d["pointLevel"] = 0; }, "member pointLevel"},
        {"reward text", [](json& d) { d["rewardLevel"] = "lots"; }, "member rewardLevel"},
        {"no overview", [](json& d) { d.erase("overview"); }, "member overview"},
        {"overview size", [](json& d) { d["overview"]["size"] = 0.2; }, "member overview.size"},
        {"overview centre far", [](json& d) { d["overview"]["center"] = json::array({5000, 0}); }, "member overview.center"},
        {"ground of two points", [](json& d) { d["ground"][0]["points"] = json::array({json::array({0, 0}), json::array({1, 0})}); },
         "member ground[0].points"},
        {"unknown layer", [](json& d) { d["ground"][0]["layer"] = "LAVA"; }, "member ground[0].layer"},
        {"arc sweep", [](json& d) { d["arcs"] = json::array({{{"center", {0, 0}}, {"radius", 3}, {"thickness", 1}, {"from", 0}, {"to", 2}, {"color", "#ffffff"}}}); },
         "member arcs[0].to"},
        {"unknown prop", [](json& d) { d["props"] = json::array({{{"type", "Volcano"}, {"at", {0, 0}}}}); }, "member props[0].type"},
        {"prop without place", [](json& d) { d["props"] = json::array({{{"type", "Coins"}}}); }, "member props[0].at"},
        {"prop parameter", [](json& d) { d["props"] = json::array({{{"type", "Coins"}, {"at", {0, 0}}, {"count", 500}}}); },
         "member props[0].count"},
        {"arena hazard parameter", [](json& d) { d["props"] = json::array({{{"type", "TNTScript"}, {"at", {0, 0}}, {"mass", -1}}}); },
         "member props[0].mass"},
        {"no poses", [](json& d) { d["poses"] = json::array(); }, "member poses"},
        {"pose toward itself", [](json& d) { d["poses"][0]["toward"] = d["poses"][0]["start"]; }, "member poses[0].toward"},
        {"no vehicle spawn", [](json& d) { d.erase("vehicleSpawn"); }, "member vehicleSpawn"},
        {"scenery kind", [](json& d) { d["scenery"][0]["kind"] = "volcano"; }, "member scenery[0].kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the breaks apart. With one shared document the id
        // erased by the first case would still be gone in the later ones.
        json doc = shippedLevel(0);
        c.change(doc);
        const std::string error = errorOf(doc);
        EXPECT_NE(error.find("levels/stunt0.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.member), std::string::npos) << error;
    }
}

TEST_F(LevelFileTest, PropsAreBuiltByNameFromTheRegistryAndTheArenaHazards) {
    engine::Engine eng;
    engine::PhysicsWorld world{eng};
    json doc = shippedLevel(0);
    // Replaces the whole shipped list, so the counts of one mover and one TNT further down come
    // from these three entries alone.
    doc["props"] = json::array({{{"type", "Slider"}, {"at", {3, 4}}, {"travel", {0, 2}}},
                                {{"type", "TNTScript"}, {"at", {6, 1}}},
                                {{"type", "LevelTestMarker"}, {"at", {-2, 5}}, {"rotation", 30}}});
    // A prop registered from outside, as the stunt hazards register theirs.
    engine::GameObject* marked = nullptr;
    // Must come before the level is instantiated, as the level refers to this type by name. The
    // builder does nothing but note the slot it was given.
    StuntProps::registerProp("LevelTestMarker", [&marked](engine::GameObject& slot, const DataNode&) { marked = &slot; },
                             [](const DataNode&) {});
    DataFiles::loadText(stuntLevelFile(0), doc.dump());
    engine::GameObject& root = eng.scene().instantiate(stuntLevelPrefab(0));
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->parent(), &root);
    // The marker's builder ignores its node, so the position and the rotation of 30 can only have
    // been set on the slot by the level code, from "at" and "rotation".
    EXPECT_FLOAT_EQ(marked->transform().position().x, -2);
    EXPECT_FLOAT_EQ(marked->transform().rotation(), 30);
    EXPECT_EQ(eng.scene().findObjectsOfType<StuntMover>().size(), 1u);
    EXPECT_EQ(eng.scene().findObjectsOfType<TNTScript>().size(), 1u);
    auto* config = root.getComponent<MapConfigScript>();
    ASSERT_NE(config, nullptr);
    // Compared with the document and not with fixed numbers, so retuning the overview of level 0
    // needs no change here.
    EXPECT_FLOAT_EQ(config->sizeCam, doc["overview"]["size"].get<float>());
    ASSERT_TRUE(config->_Center);
    EXPECT_FLOAT_EQ(config->_Center->transform().position().x, doc["overview"]["center"][0].get<float>());
    const auto types = StuntProps::types();
    // Stunt props, arena hazards and the type registered above must all stand in the same list.
    for (const char* t : {"Coins", "Trampoline", "Spinner", "Pendulum", "Slider", "TNTScript", "MeteorScript", "LevelTestMarker"})
        EXPECT_NE(std::find(types.begin(), types.end(), t), types.end()) << t;
}

}  // namespace
}  // namespace game
