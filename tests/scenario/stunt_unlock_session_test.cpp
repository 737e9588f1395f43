// A first session of the stunt mode, as the game binary runs it from a fresh store: the menu's
// first launch, the level choice, a level bought with coins, a vehicle and a character unlocked by
// rewarded videos, and a run on that level in which its launchers fire.
#include <gtest/gtest.h>

#include "binary_run.h"
#include "engine/store/settings_store.h"
#include "game/economy/saved_keys.h"

namespace scenario {
namespace {

using nlohmann::json;

class StuntUnlockSession : public BinaryRun {};

TEST_F(StuntUnlockSession, UnlocksALevelAVehicleAndACharacterAndTheLaunchersFire) {
    // Taps by name go to the first active object of that name: the level panel's "Level 4" card
    // (FIRST JUMP, 750 of the first launch's 768 coins), the vehicle panel's fourth row (SCOOTER,
    // two videos) and, one row down the list, the character panel's fifth (Skeleton, four
    // videos); each first tap lands on the row's lock, the last one chooses it.
    write("input.json", R"([
 {"step": 30, "key": {"name": "Escape", "down": true}}, {"step": 31, "key": {"name": "Escape", "down": false}},
 {"step": 50, "tap": {"name": "BtnPlay"}},
 {"step": 90, "tap": {"name": "Level 4"}},
 {"step": 110, "tap": {"name": "Level 4"}},
 {"step": 200, "tap": {"name": "btnVehicle"}},
 {"step": 240, "tap": {"name": "Item 3"}},
 {"step": 320, "tap": {"name": "AdClose"}},
 {"step": 360, "tap": {"name": "Item 3"}},
 {"step": 440, "tap": {"name": "AdClose"}},
 {"step": 480, "tap": {"name": "Item 3"}},
 {"step": 540, "tap": {"name": "btnCharacter"}},
 {"step": 580, "key": {"name": "Down", "down": true}}, {"step": 581, "key": {"name": "Down", "down": false}},
 {"step": 600, "tap": {"name": "Item 4"}}, {"step": 680, "tap": {"name": "AdClose"}},
 {"step": 720, "tap": {"name": "Item 4"}}, {"step": 800, "tap": {"name": "AdClose"}},
 {"step": 840, "tap": {"name": "Item 4"}}, {"step": 920, "tap": {"name": "AdClose"}},
 {"step": 960, "tap": {"name": "Item 4"}}, {"step": 1040, "tap": {"name": "AdClose"}},
 {"step": 1080, "tap": {"name": "Item 4"}},
 {"step": 1140, "key": {"name": "Space", "down": true}},
 {"step": 1185, "key": {"name": "Space", "down": false}}
])");
    const auto result = run("--scene Menu --steps 1500 --input '" + path("input.json") +
                            "' --set HouseAdScreen.videoSeconds=1 --set HouseAdScreen.loadDelay=0 --dump '" + path("dump.json") + "'");
    ASSERT_EQ(result.status, 0) << result.stderrText;
    const json dump = readJson("dump.json");
    EXPECT_EQ(dump["scene"], "TEST");
    EXPECT_EQ(component(dump, "MapManager")["indexMap"], 3) << "the level bought";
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
    EXPECT_EQ(game::readInt(game::unlockedKey("FIRST JUMP")), 1);
    EXPECT_EQ(game::readInt(game::unlockedKey("SCOOTER")), 1);
    EXPECT_EQ(game::readInt(game::currentVideoNumKey("SCOOTER")), 2);
    EXPECT_EQ(game::readInt(game::unlockedKey("Skeleton")), 1);
    EXPECT_EQ(game::readInt(game::currentVideoNumKey("Skeleton")), 4);
    EXPECT_EQ(game::readString(game::keys::currentChar), "Skeleton");
    EXPECT_EQ(game::readInt(game::unlockedKey("BIG DROP")), 0) << "only what was paid for";
    engine::SettingsStore::install(previous);
    store.close();
}

}  // namespace
}  // namespace scenario
