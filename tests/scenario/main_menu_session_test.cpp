// A new player's first two days, headless from a fresh data folder with the clock pinned: the
// day-1 reward and the timed coin gift claimed on day one, the track one step on the next day,
// and a quit through the exit dialog.
#include <string>

#include "binary_run.h"
#include "engine/store/settings_store.h"

namespace scenario {
namespace {

class MainMenuSession : public BinaryRun {
protected:
    static std::string uiText(const nlohmann::json& dump, const std::string& path) {
        const nlohmann::json* o = objectAt(dump, path);
        return o ? (*o)["components"]["UiText"]["text"].get<std::string>() : "<none>";
    }
};

TEST_F(MainMenuSession, DayOneClaimsTheRewardAndTheGiftAndDayTwoMovesTheTrackOneStep) {
    // The day-1 panel pops up at 0.25 s; the gift's three minutes end at 10800 frames.
    write("day1.json", R"([{"step": 60, "tap": {"name": "Btn DAY 1"}},
                           {"step": 120, "tap": {"name": "BtnCloseDaily"}},
                           {"step": 10860, "tap": {"name": "BtnCountDownReward"}}])");
    Result r = run("--now 2026-05-04T18:00:00 --steps 11000 --input " + path("day1.json") + " --dump " +
                   path("day1.dump.json") + " --screenshot 10990:" + path("day1.png"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json one = readJson("day1.dump.json");
    EXPECT_EQ(one["scene"], "Menu");
    EXPECT_EQ(component(one, "CoinLabel")["coin"], 768 + 100 + 100);
    EXPECT_EQ(uiText(one, "CoinHUD/CoinCounter/TextCoin"), "968") << "the balance on screen";
    EXPECT_EQ(uiText(one, "MainMenu/BtnCountDownReward/TxtCoinReward"), "+200");
    EXPECT_EQ(component(one, "DailyManager")["dayCount"], 1);
    EXPECT_EQ(component(one, "StartManager")["firstTimePlayGame"], true);

    r = run("--now 2026-05-05T09:30:00 --steps 70 --dump " + path("day2.dump.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json two = readJson("day2.dump.json");
    EXPECT_EQ(component(two, "DailyManager")["dayCount"], 2);
    EXPECT_EQ(component(two, "StartManager")["firstTimePlayGame"], false);
    EXPECT_EQ(component(two, "CoinLabel")["coin"], 968);
    const nlohmann::json* panel = objectAt(two, "DailyReward/WinDaily");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE((*panel)["active"].get<bool>()) << "day 2 waits to be claimed";
    EXPECT_EQ(uiText(two, "MainMenu/BtnCountDownReward/TxtTimeCountDown"), "02:59") << "a fresh launch's gift";

    engine::SettingsStore store;
    ASSERT_TRUE(store.open(engine::SettingsStore::fileIn(dir / "data")));
    EXPECT_EQ(store.getInt("DAYCOUNT"), 2);
    EXPECT_EQ(store.getInt("DAYLATE"), 5);
    EXPECT_EQ(store.getInt("DAY 1"), 1);
    EXPECT_EQ(store.getInt("DAY 2"), 0);
}

TEST_F(MainMenuSession, EscapeThenQuitEndsTheRunCleanlyWithEverythingSaved) {
    write("quit.json", R"([{"step": 60, "tap": {"name": "BtnCloseDaily"}},
                           {"step": 200, "key": {"name": "Escape", "down": true}},
                           {"step": 201, "key": {"name": "Escape", "down": false}},
                           {"step": 240, "tap": {"name": "BtnExitYes"}}])");
    Result r = run("--now 2026-05-04T18:00:00 --steps 100000 --input " + path("quit.json") + " --dump " +
                   path("quit.dump.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json dump = readJson("quit.dump.json");
    EXPECT_LT(dump["step"].get<int>(), 300) << "the quit ended the run";
    engine::SettingsStore store;
    ASSERT_TRUE(store.open(engine::SettingsStore::fileIn(dir / "data")));
    EXPECT_EQ(store.getInt("COIN"), 768);
    // The gift's count at the quit, about four seconds in, though no writer saved it.
    EXPECT_GE(store.getInt("time"), 175);
    EXPECT_LE(store.getInt("time"), 177);
}

}  // namespace
}  // namespace scenario
