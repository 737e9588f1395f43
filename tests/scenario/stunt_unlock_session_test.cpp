// A first session of the stunt mode, as the game binary runs it from a fresh store: the menu's
// first launch, the level choice, a level bought with coins, a vehicle unlocked by two rewarded
// videos, a character bought, and a run on that level in which its launchers fire.
#include <gtest/gtest.h>

#include "binary_run.h"
#include "engine/store/settings_store.h"
#include "game/economy/saved_keys.h"

namespace scenario {
namespace {

using nlohmann::json;

class StuntUnlockSession : public BinaryRun {};

TEST_F(StuntUnlockSession, UnlocksALevelAVehicleAndACharacterAndTheLaunchersFire) {
    // Taps by name go to the first active object of that name: the level panel's "Level 2" card
    // (BIG DROP, 400 coins), then the vehicle panel's fourth row (SCOOTER, two videos) and the
    // character panel's third row (RedMan, 300 coins); each first tap lands on the row's lock.
    write("input.json", R"([
 {"step": 30, "key": {"name": "Escape", "down": true}}, {"step": 31, "key": {"name": "Escape", "down": false}},
 {"step": 50, "tap": {"name": "BtnPlay"}},
 {"step": 90, "tap": {"name": "Level 2"}},
 {"step": 110, "tap": {"name": "Level 2"}},
 {"step": 200, "tap": {"name": "btnVehicle"}},
 {"step": 240, "tap": {"name": "Item 3"}},
 {"step": 320, "tap": {"name": "AdClose"}},
 {"step": 360, "tap": {"name": "Item 3"}},
 {"step": 440, "tap": {"name": "AdClose"}},
 {"step": 480, "tap": {"name": "Item 3"}},
 {"step": 540, "tap": {"name": "btnCharacter"}},
 {"step": 580, "tap": {"name": "Item 2"}},
 {"step": 600, "tap": {"name": "Item 2"}},
 {"step": 660, "key": {"name": "Space", "down": true}},
 {"step": 705, "key": {"name": "Space", "down": false}}
])");
    const auto result = run("--scene Menu --steps 1200 --input '" + path("input.json") +
                            "' --set HouseAdScreen.videoSeconds=1 --set HouseAdScreen.loadDelay=0 --dump '" + path("dump.json") + "'");
    ASSERT_EQ(result.status, 0) << result.stderrText;
    const json dump = readJson("dump.json");
    EXPECT_EQ(dump["scene"], "TEST");
    EXPECT_EQ(component(dump, "MapManager")["indexMap"], 1) << "the level bought";
    EXPECT_EQ(component(dump, "PlayerControlManager")["isVehicles"], true);
    EXPECT_EQ(component(dump, "VehiclesManager")["indexVehicles"], 2) << "the scooter";
    const json rockets = component(dump, "RocketGun");
    const json bombs = component(dump, "BomGun");
    EXPECT_EQ(rockets["fired"], 3) << "NumberBullet 2: three rockets";
    EXPECT_GE(bombs["fired"].get<int>(), 1);
    EXPECT_TRUE(bombs["fire"].get<bool>());

    engine::SettingsStore store;
    store.open(engine::SettingsStore::fileIn(path("data")));
    engine::SettingsStore* previous = engine::SettingsStore::install(&store);
    EXPECT_EQ(game::readInt(game::unlockedKey("BIG DROP")), 1);
    EXPECT_EQ(game::readInt(game::unlockedKey("SCOOTER")), 1);
    EXPECT_EQ(game::readInt(game::currentVideoNumKey("SCOOTER")), 2);
    EXPECT_EQ(game::readInt(game::unlockedKey("RedMan")), 1);
    EXPECT_EQ(game::readString(game::keys::currentChar), "RedMan");
    EXPECT_EQ(game::readInt(game::unlockedKey("OBSTACLE COURSE")), 0);
    engine::SettingsStore::install(previous);
    store.close();
}

}  // namespace
}  // namespace scenario
