// A scripted headless stunt run per vehicle and one without: the launch bar held to full and
// released, the run played out to its end screen, and the dump read for the score table, the
// broken parts and the coins paid.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "binary_run.h"

namespace {

using nlohmann::json;

// The int parameter picks the vehicle, so the body below runs once per value and must hold both
// with and without a vehicle.
class StuntRun : public scenario::BinaryRun, public ::testing::WithParamInterface<int> {};

TEST_P(StuntRun, FullBarRunEndsWithAScoreBrokenPartsAndCoinsPaid) {
    const int vehicle = GetParam();
    // Space stays down from step 5 to step 52, so the bar has 47 steps to fill; releasing it
    // launches the run.
    write("input.json", R"([{"step": 5, "key": {"name": "Space", "down": true}},
                            {"step": 52, "key": {"name": "Space", "down": false}}])");
    std::string sets;
    // A negative parameter adds no overrides, while 3 appends isVehicles=true and indexVehicles=3
    // to the command line.
    if (vehicle >= 0)
        sets = " --set PlayerControlManager.isVehicles=true --set VehiclesManager.indexVehicles=" + std::to_string(vehicle);
    const auto result = run("--scene TEST --steps 1500 --input '" + path("input.json") + "'" + sets + " --dump '" +
                            path("dump.json") + "'");
    // Stops here on a failed run, showing the binary's own error text instead of a puzzling
    // failure on the dump.
    ASSERT_EQ(result.status, 0) << result.stderrText;
    const json dump = readJson("dump.json");

    const json score = component(dump, "ScoreManager");
    ASSERT_FALSE(score.is_null());
    const int total = score["totalScore"];
    EXPECT_GT(total, 0);
    EXPECT_GT(score["curScore"].get<int>(), 0) << "the crash did damage";
    // Integer division drops the remainder: a total of 1234 pays 12 coins.
    EXPECT_EQ(score["coinEarned"].get<int>(), total / 100);
    EXPECT_EQ(score["bestScore"].get<int>(), total) << "a first run is the level's best";
    const json* end = objectAt(dump, "EndScreen");
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE((*end)["active"].get<bool>()) << "the run ended on the end screen";
    // The table and the coin label hold text, so the number is turned into a string before
    // comparing.
    EXPECT_EQ(component(dump, "ScoreEndGame")["row5"], std::to_string(score["coinEarned"].get<int>()));
    const json* coins = objectAt(dump, "CoinHUD/CoinCounter/TextCoin");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ((*coins)["components"]["UiText"]["text"], std::to_string(score["coinEarned"].get<int>()));

    const json rider = component(dump, "PlayerMovement");
    EXPECT_FALSE(rider["checking"].get<bool>());
    EXPECT_FLOAT_EQ(score["bones"].get<float>(), rider["countTimeBone"].get<float>());
    const json car = component(dump, "VehiclesMovement");
    // Without a vehicle the dump must hold no VehiclesMovement at all, and its parts must add
    // nothing to the score.
    if (vehicle < 0) {
        EXPECT_TRUE(car.is_null());
        EXPECT_FLOAT_EQ(score["vehicleParts"].get<float>(), 0);
    } else {
        ASSERT_FALSE(car.is_null());
        EXPECT_FLOAT_EQ(score["vehicleParts"].get<float>(), car["brokenParts"].get<float>());
        // The two counters would drift apart if one broken part were counted again on a later hit.
        EXPECT_FLOAT_EQ(car["countBreak"].get<float>(), car["brokenParts"].get<float>()) << "counted once";
    }
}

// -1: the rider alone; 0..10 the eleven vehicles.
INSTANTIATE_TEST_SUITE_P(EveryVehicle, StuntRun, ::testing::Range(-1, 11));

}  // namespace
