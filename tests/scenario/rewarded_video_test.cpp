// A player on the title screen asks for coins with a rewarded video: watched to its end it pays
// once, closed early it pays nothing, and the balance is still there at the next start.
#include "binary_run.h"

namespace scenario {
namespace {

class RewardedVideo : public BinaryRun {};

// What the first launch gives a new player.
constexpr int kStartCoins = 768;

TEST_F(RewardedVideo, PaysOnceWhenWatchedKeepsNothingWhenClosedEarlyAndSurvivesARestart) {
    // The video lasts 5 s: the first is closed after 6 s, the second after 1 s.
    write("input.json", R"([{"step": 40, "tap": {"name": "CoinVideo"}},
                            {"step": 400, "tap": {"name": "AdClose"}},
                            {"step": 500, "tap": {"name": "CoinVideo"}},
                            {"step": 560, "tap": {"name": "AdClose"}}])");
    Result r = run("--steps 700 --input " + path("input.json") + " --log " + path("log.txt") + " --dump " +
                   path("dump.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const std::string log = read(path("log.txt"));
    EXPECT_NE(log.find("User reward earned"), std::string::npos);
    EXPECT_NE(log.find("User are not rewarded"), std::string::npos);
    EXPECT_EQ(component(readJson("dump.json"), "CoinLabel")["coin"], kStartCoins + 200);

    r = run("--steps 2 --dump " + path("again.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json wallet = component(readJson("again.json"), "CoinLabel");
    EXPECT_EQ(wallet["coin"], kStartCoins + 200);
    EXPECT_EQ(wallet["MagnetNum"], 0);
}

TEST_F(RewardedVideo, WithoutFillTheTitleSaysNoAdsReadyAndPaysNothing) {
    write("input.json", R"([{"step": 40, "tap": {"name": "CoinVideo"}}])");
    Result r = run("--steps 200 --set HouseAdScreen.fillRate=0 --input " + path("input.json") + " --dump " +
                   path("dump.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json dump = readJson("dump.json");
    EXPECT_EQ(component(dump, "CoinLabel")["coin"], kStartCoins);
    EXPECT_EQ(component(dump, "CASManager")["adShowing"], false);
    bool noted = false;
    for (const auto& o : dump["objects"])
        if (o["name"] == "TextContent") noted = o["components"]["UiText"]["text"] == "No ads ready";
    EXPECT_TRUE(noted);
}

}  // namespace
}  // namespace scenario
