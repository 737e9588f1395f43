// A scripted stunt session through the game binary: three runs on the first level fill its point
// bar, the reward is claimed from the end screen, a fourth run is played and MENU goes back to the
// scene with build index 0.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "binary_run.h"

namespace {

using nlohmann::json;

const json& atStep(const json& dumps, int step) {
    for (const json& d : dumps)
        if (d["step"] == step) return d;
    static const json none;
    return none;
}

std::string launchAt(int step) {
    return R"({"step": )" + std::to_string(step + 5) + R"(, "key": {"name": "Space", "down": true}},
              {"step": )" + std::to_string(step + 52) + R"(, "key": {"name": "Space", "down": false}},)";
}

std::string tapAt(int step, const char* name) {
    return R"({"step": )" + std::to_string(step) + R"(, "tap": {"name": ")" + name + R"("}})";
}

class StuntSession : public scenario::BinaryRun {};

TEST_F(StuntSession, PlaysFillsTheBarClaimsPlaysAgainAndGoesToTheMenu) {
    // Each run rests well within 900 steps of its launch; the play-again may bring an
    // interstitial, closed once it lets itself be closed, and the third run the level-trial offer.
    write("input.json", "[" + launchAt(0) + tapAt(1000, "btnRePlay") + "," + tapAt(1200, "AdClose") + "," + launchAt(1210) +
                            tapAt(2210, "btnRePlay") + "," + tapAt(2410, "AdClose") + "," + launchAt(2420) + tapAt(3300, "btnCloseTry") + "," + tapAt(3400, "Claim") +
                            "," + tapAt(3800, "btnRePlay") + "," + tapAt(4000, "AdClose") + "," + launchAt(4010) +
                            tapAt(5000, "btnTomenu1") + "]");
    const auto result = run("--scene TEST --seed 3 --steps 5100 --input '" + path("input.json") + "' --dump-every 100 --dump '" +
                            path("dump.json") + "'");
    ASSERT_EQ(result.status, 0) << result.stderrText;
    const json dumps = readJson("dump.json");
    ASSERT_TRUE(dumps.is_array());

    auto coins = [](const json& d) {
        const json* label = objectAt(d, "CoinHUD/CoinCounter/TextCoin");
        return label ? std::stoi((*label)["components"]["UiText"]["text"].get<std::string>()) : -1;
    };
    int before = 0;
    for (int end : {900, 2100, 3300, 4900}) {
        SCOPED_TRACE(end);
        const json& d = atStep(dumps, end);
        ASSERT_FALSE(d.is_null());
        const json* screen = objectAt(d, "EndScreen");
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE((*screen)["active"].get<bool>()) << "the run ended on the end screen";
        const json score = scenario::BinaryRun::component(d, "ScoreManager");
        EXPECT_GE(score["curScore"].get<int>(), 300) << "enough damage for level points";
        EXPECT_GT(coins(d), before) << "each run pays";
        before = coins(d);
    }
    EXPECT_TRUE(scenario::BinaryRun::component(atStep(dumps, 3300), "GUIManager")["tryOfferShown"].get<bool>());
    const json& full = atStep(dumps, 3300);
    const json bar = scenario::BinaryRun::component(full, "ScoreEndGame");
    EXPECT_TRUE(bar["claimable"].get<bool>()) << "three runs fill the first level's bar";
    const int beforeClaim = coins(full);
    const json& claimed = atStep(dumps, 3700);
    EXPECT_FALSE(scenario::BinaryRun::component(claimed, "ScoreEndGame")["claimable"].get<bool>());
    EXPECT_EQ(coins(claimed), beforeClaim + 200) << "the first level's reward, paid once";
    const json& again = atStep(dumps, 4100);
    EXPECT_FALSE((*objectAt(again, "EndScreen"))["active"].get<bool>()) << "AGAIN starts a new run";

    const json& last = dumps.back();
    EXPECT_EQ(last["scene"], "Menu") << "MENU loads the scene with build index 0";
}

// The intro opened from the hub's level panel plays with the hub's banner out of its way: the
// banner would lie over the intro's title card.
TEST_F(StuntSession, TheIntroFromTheLevelPanelShowsItsTitleWithoutTheBannerOverIt) {
    write("input.json", "[" + tapAt(60, "BtnCloseDaily") + "," + tapAt(300, "BtnPlay") + "," + tapAt(360, "btnIntro") + "]");
    const auto r = run("--steps 900 --dump-every 60 --input " + path("input.json") + " --dump " + path("dump.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const json dumps = readJson("dump.json");
    const json* banner = objectAt(atStep(dumps, 360), "HouseAds/AdBanner");
    ASSERT_TRUE(banner);
    ASSERT_TRUE((*banner)["activeSelf"].get<bool>()) << "the hub shows its banner by then";
    const json& last = dumps.back();
    ASSERT_EQ(last["scene"], "Intro");
    bool titleShown = false;
    for (const json& o : last["objects"])
        if (o["name"] == "IntroPanel") titleShown = o["activeSelf"].get<bool>();
    ASSERT_TRUE(titleShown);
    banner = objectAt(last, "HouseAds/AdBanner");
    ASSERT_TRUE(banner);
    EXPECT_FALSE((*banner)["activeSelf"].get<bool>());
}

}  // namespace
