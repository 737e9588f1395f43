// The battle ladder played through the real scenes, headless: the title's BATTLE entry, the
// versus screen, the countdown, one round against the computer and the result screen, with the
// ladder's record kept in the store between two sessions.
#include <optional>
#include <string>

#include "binary_run.h"
#include "engine/store/settings_store.h"

namespace scenario {
namespace {

class BattleLadder : public BinaryRun {
protected:
    // The store of the runs, read or seeded between them.
    template <class F>
    void withStore(F f) {
        engine::SettingsStore store;
        ASSERT_TRUE(store.open(engine::SettingsStore::fileIn(dir / "data")));
        f(store);
        ASSERT_TRUE(store.save());
        store.close();
    }
    // What `pick` finds in the first dumped frame of `scene` where it finds anything.
    template <class Pick>
    static auto first(const nlohmann::json& frames, const std::string& scene, Pick pick) -> decltype(pick(frames[0])) {
        for (const auto& f : frames)
            if (f["scene"] == scene)
                if (auto v = pick(f)) return v;
        return std::nullopt;
    }
    // The object of that name, or with a path ending in "/" + that when it holds a "/".
    static const nlohmann::json* object(const nlohmann::json& frame, const std::string& name) {
        const bool path = name.find('/') != std::string::npos;
        for (const auto& o : frame["objects"]) {
            const std::string p = o["path"];
            if (path ? p.size() > name.size() && p.ends_with("/" + name) : o["name"] == name) return &o;
        }
        return nullptr;
    }
    static std::string uiText(const nlohmann::json& frame, const std::string& name) {
        const nlohmann::json* o = object(frame, name);
        return o ? (*o)["components"]["UiText"]["text"].get<std::string>() : "";
    }
    static bool activeSelf(const nlohmann::json& frame, const std::string& name) {
        const nlohmann::json* o = object(frame, name);
        return o && (*o)["activeSelf"].get<bool>();
    }
    // The fight settings these rounds use: the sword on both sides on a chosen arena.
    static std::string fight(int arena) {
        return "--seed 1 --set Skirmish.GameManager.weaponB=1 --set Skirmish.GameManager.weaponR=1 "
               "--set Skirmish.GameManager.map=" +
               std::to_string(arena);
    }
};

TEST_F(BattleLadder, CoinEntryLostRoundThenReplayAndAVideoEntryWonRoundAfterARestart) {
    withStore([](engine::SettingsStore& s) {
        s.setInt("FIRSTTIME", 1);  // a player who has launched before, with 500 coins
        s.setInt("COIN", 500);
        s.setInt("AiLevel", 3);
        s.setInt("CurrentBattlePoints", 500);
        s.setInt("BestBattlePoints", 500);
    });

    // Session 1: 200 coins in, the computer wins the round, then a rematch (200 coins more).
    // Today's reward opens over the menu first; the player closes it.
    write("one.json", R"([{"step": 60, "tap": {"name": "BtnCloseDaily"}},
                          {"step": 150, "tap": {"name": "Weaponize"}},
                          {"step": 180, "tap": {"name": "BtnCoin"}},
                          {"step": 1700, "tap": {"name": "BtnLosePlayAgain"}}])");
    Result r = run(fight(29) + " --steps 1800 --dump-every 30 --input " + path("one.json") + " --dump " +
                   path("one.dump.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json one = readJson("one.dump.json");

    // The versus screen: the player's name and points, and the opponent's in the ladder's range.
    const auto versus = first(one, "Menu 1", [](const nlohmann::json& f) -> std::optional<nlohmann::json> {
        return activeSelf(f, "textNameRed") ? std::optional(f) : std::nullopt;
    });
    ASSERT_TRUE(versus);
    EXPECT_EQ(uiText(*versus, "textNameGreen"), "You");
    EXPECT_EQ(uiText(*versus, "textPointGreen"), "500 Point");
    const std::string rival = uiText(*versus, "textNameRed");
    EXPECT_FALSE(rival.empty());
    // No battle counted yet: a rate of 0, so the opponent has 0.5 to 0.9 times the player's points.
    const int rivalPoints = std::stoi(uiText(*versus, "textPointRed"));
    EXPECT_GE(rivalPoints, 250);
    EXPECT_LE(rivalPoints, 450);

    // The round: lost, and the result screen reads what the store holds.
    const auto lost = first(one, "duel 1", [](const nlohmann::json& f) -> std::optional<nlohmann::json> {
        return activeSelf(f, "UILose") ? std::optional(f) : std::nullopt;
    });
    ASSERT_TRUE(lost) << "the computer won no round";
    const nlohmann::json ladder = component(*lost, "UIGameOver");
    const int loss = -std::stoi(uiText(*lost, "UILose/Card/Delta"));
    EXPECT_GE(loss, 100) << "a loss at a rate of 50 % or less costs 100 to 149";
    EXPECT_LE(loss, 149);
    EXPECT_EQ(ladder["CurrentBattlePoints"], 500 - loss);
    EXPECT_EQ(ladder["BestBattlePoints"], 500);
    EXPECT_EQ(ladder["TotalBattle"], 1);
    EXPECT_EQ(ladder["WinNum"], 0);
    EXPECT_EQ(ladder["AiLevel"], 2) << "losing while behind makes the computer weaker";
    EXPECT_EQ(component(*lost, "Skirmish.GameManager")["curOtherPlayerName"], rival);
    EXPECT_FALSE(activeSelf(*lost, "UIWin"));
    EXPECT_TRUE(activeSelf(*lost, "LoseTextAgainByCoin")) << "300 coins pay for the rematch";
    EXPECT_FALSE(activeSelf(*lost, "LoseTextAgainByVideo"));
    EXPECT_EQ(component(*lost, "CoinLabel")["coin"], 300);
    // The round's end does not reload the scene: the result stays until the player taps.
    int lostFrames = 0;
    for (const auto& f : one)
        if (f["scene"] == "duel 1" && f["step"].get<int>() < 1700 && activeSelf(f, "UILose")) ++lostFrames;
    EXPECT_GE(lostFrames, 3);

    // The rematch: the same rival on the versus screen again.
    const nlohmann::json& last = one.back();
    ASSERT_EQ(last["scene"], "Menu 1");
    EXPECT_EQ(component(last, "Skirmish.GameManager")["isAgain"], true);
    EXPECT_EQ(uiText(last, "textNameRed"), rival);
    EXPECT_EQ(uiText(last, "textPointGreen"), std::to_string(500 - loss) + " Point");

    int points = 0;
    withStore([&](engine::SettingsStore& s) {
        EXPECT_EQ(s.getInt("COIN"), 100);
        EXPECT_EQ(s.getInt("AiLevel"), 2);
        EXPECT_EQ(s.getInt("TotalBattle"), 1);
        points = s.getInt("CurrentBattlePoints");
        EXPECT_EQ(points, 500 - loss);
    });

    // Session 2, a restart: 100 coins are too few, so a rewarded video pays the entry; a won round.
    write("two.json", R"([{"step": 60, "tap": {"name": "BtnCloseDaily"}},
                          {"step": 150, "tap": {"name": "Weaponize"}},
                          {"step": 180, "tap": {"name": "BtnCoin"}},
                          {"step": 200, "tap": {"name": "BtnVideo"}},
                          {"step": 560, "tap": {"name": "AdClose"}}])");
    r = run(fight(5) + " --steps 1900 --dump-every 30 --input " + path("two.json") + " --dump " + path("two.dump.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json two = readJson("two.dump.json");
    const auto refused = first(two, "Menu", [](const nlohmann::json& f) -> std::optional<int> {
        return f["step"].get<int>() >= 240 ? std::optional(component(f, "CoinLabel")["coin"].get<int>()) : std::nullopt;
    });
    EXPECT_EQ(refused, 100) << "100 coins do not enter the ladder";
    const auto again = first(two, "Menu 1", [](const nlohmann::json& f) -> std::optional<std::string> {
        return uiText(f, "textPointGreen");
    });
    EXPECT_EQ(again, std::to_string(points) + " Point") << "the points survive the restart";

    const auto won = first(two, "duel 1", [](const nlohmann::json& f) -> std::optional<nlohmann::json> {
        return activeSelf(f, "UIWin") ? std::optional(f) : std::nullopt;
    });
    ASSERT_TRUE(won) << "the player won no round";
    const int gain = std::stoi(uiText(*won, "UIWin/Card/Delta").substr(1));
    // One win in two battles is a rate of 50 %, not above: the larger gain and the level stays.
    EXPECT_GE(gain, 350);
    EXPECT_LE(gain, 449);
    const nlohmann::json after = component(*won, "UIGameOver");
    EXPECT_EQ(after["CurrentBattlePoints"], points + gain);
    EXPECT_EQ(after["BestBattlePoints"], points + gain);
    EXPECT_EQ(after["WinNum"], 1);
    EXPECT_EQ(after["TotalBattle"], 2);
    EXPECT_EQ(after["AiLevel"], 2);
    // The result screen reads the new values.
    EXPECT_EQ(std::stoi(uiText(*won, "UIWin/Card/POINTS/Value")), points + gain);
    EXPECT_EQ(uiText(*won, "UIWin/Card/Record"), "WINS 1 / 2     AI LV 2");
    EXPECT_TRUE(activeSelf(*won, "TextNextByVideo")) << "100 coins: the next battle costs a video";
    EXPECT_FALSE(activeSelf(*won, "TextNextByCoin"));

    withStore([&](engine::SettingsStore& s) {
        EXPECT_EQ(s.getInt("CurrentBattlePoints"), points + gain);
        EXPECT_EQ(s.getInt("BestBattlePoints"), points + gain);
        EXPECT_EQ(s.getInt("WinNum"), 1);
        EXPECT_EQ(s.getInt("TotalBattle"), 2);
        EXPECT_EQ(s.getInt("COIN"), 100);
    });
}

// Entered from the hub, the fight's pause button takes a click where it is drawn once the
// countdown has run: the advertising banner at the top does not lie over it.
TEST_F(BattleLadder, ThePauseButtonTakesAClickWhereItIsDrawnInAFightEnteredFromTheHub) {
    withStore([](engine::SettingsStore& s) {
        s.setInt("FIRSTTIME", 1);
        s.setInt("COIN", 500);
    });
    // The pause button sits 300 px above the middle of the 1280 x 720 picture.
    write("pause.json", R"([{"step": 60, "tap": {"name": "BtnCloseDaily"}},
                            {"step": 150, "tap": {"name": "Weaponize"}},
                            {"step": 180, "tap": {"name": "BtnCoin"}},
                            {"step": 900, "touch": {"id": 0, "phase": "began", "x": 640, "y": 660}},
                            {"step": 902, "touch": {"id": 0, "phase": "ended", "x": 640, "y": 660}}])");
    Result r = run(fight(29) + " --steps 930 --dump-every 30 --input " + path("pause.json") + " --dump " +
                   path("pause.dump.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json frames = readJson("pause.dump.json");
    const nlohmann::json* before = nullptr;
    for (const auto& f : frames)
        if (f["scene"] == "duel 1" && f["step"].get<int>() < 900) before = &f;
    ASSERT_TRUE(before) << "the fight had not begun by the click";
    ASSERT_TRUE(activeSelf(*before, "BtnPause"));
    ASSERT_FALSE(activeSelf(*before, "UILose") || activeSelf(*before, "UIWin")) << "the round ended before the click";
    const nlohmann::json& last = frames.back();
    ASSERT_EQ(last["scene"], "duel 1");
    EXPECT_FALSE(activeSelf(last, "AdBanner"));
    EXPECT_TRUE(activeSelf(last, "PanelPause")) << "the click did not reach the pause button";
}

}  // namespace
}  // namespace scenario
