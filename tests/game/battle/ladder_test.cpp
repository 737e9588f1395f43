// The battle ladder through its real scenes: the title's entry panel, the versus screen "Menu 1",
// the fight "duel 1" with its battle and result screens, and the way home.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/battle/battle_vs.h"
#include "game/battle/panel_go_battle.h"
#include "game/battle/ui_game_over.h"
#include "game/core/canvas_game_play.h"
#include "game/core/game_manager.h"
#include "game/economy/coin_manager.h"
#include "game/economy/saved_keys.h"
#include "game/scenes/scene_registry.h"

namespace game {
namespace {

using Skirmish::GameManager;

class Ladder : public ::testing::Test {
protected:
    Ladder() : previous_(engine::SettingsStore::install(&store_)) {
        engine::Camera::setScreen(1280, 720);
        engine::Random::setSeed(5);
        CoinManager::coin = 0;
        eng_.addSystem(input_);
        registerGameScenes(eng_.scenes());
    }
    ~Ladder() override {
        eng_.scene().clearAll();
        GameManager::instance.reset();
        CoinManager::coin = 0;
        engine::SettingsStore::install(previous_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng_.headlessFrame();
    }
    const std::string& active() { return eng_.scenes().activeSceneName(); }
    void load(const char* scene) {
        eng_.scenes().loadImmediately(eng_.scene(), scene);
        frames(1);
    }
    // Frames until the scene changes (or a cap): the versus screen's search and similar waits.
    void untilSceneLeaves(int cap = 600) {
        const std::string from = active();
        for (int i = 0; i < cap && active() == from; ++i) frames(1);
    }
    // A ladder fight as the versus screen leads into it.
    UIGameOver& ladderFight() {
        load("Menu 1");
        untilSceneLeaves();
        EXPECT_EQ(active(), "duel 1");
        CanvasGamePlay* screen = CanvasGamePlay::instance.get();
        EXPECT_TRUE(screen && screen->battleLadder && screen->battleResult);
        return *screen->battleResult;
    }
    // A text of the scene, shown or not.
    std::string text(const char* name) {
        const auto all = eng_.scene().findAll(name, true);
        return all.empty() ? "" : all.front()->getComponent<engine::UiText>()->text;
    }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_;
    engine::Engine eng_;
    engine::InputSystem input_;
    engine::PhysicsWorld world_{eng_};
};

TEST_F(Ladder, ResultRulesMovePointsAndLevelByTheWinRate) {
    struct Case {
        const char* what;
        int wins, battles, points, level;  // before the result; the countdown has counted the battle
        bool won;
        int lowDelta, highDelta;  // the range of the point change
        int levelAfter;
        int pointsFloor;  // the points never go below this
    };
    const Case cases[] = {
        {"first battle ever, won: 100 %", 0, 1, 0, 1, true, 250, 349, 2, 0},
        {"a win that leaves the rate at 50 %", 0, 2, 900, 4, true, 350, 449, 4, 0},
        {"a win at level 9 keeps 9", 6, 7, 2000, 9, true, 250, 349, 9, 0},
        {"a loss at 0 points stays at 0 and lowers the level", 0, 1, 0, 3, false, -149, -100, 2, 0},
        {"a loss while ahead costs more, the level stays", 3, 4, 1000, 5, false, -199, -150, 5, 0},
        {"a loss at level 1 keeps 1", 0, 3, 120, 1, false, -149, -100, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAndSave(keys::winNum, c.wins);
        writeAndSave(keys::totalBattle, c.battles);
        writeAndSave(keys::currentBattlePoints, c.points);
        writeAndSave(keys::bestBattlePoints, c.points);
        writeAndSave(keys::aiLevel, c.level);
        UIGameOver& over = ladderFight();
        // The countdown has counted this battle; put the record back to the case's.
        writeAndSave(keys::totalBattle, c.battles);
        if (c.won) over.ShowWin();
        else over.ShowLose();
        const int after = readInt(keys::currentBattlePoints);
        const int shown = std::stoi(c.won ? over.txtBonusPoint->text : over.txtMinusPoint->text);
        EXPECT_GE(shown, c.lowDelta);
        EXPECT_LE(shown, c.highDelta);
        EXPECT_EQ(after, std::max(c.points + shown, c.pointsFloor));
        EXPECT_EQ(readInt(keys::bestBattlePoints), std::max(c.points, after));
        EXPECT_EQ(readInt(keys::aiLevel), c.levelAfter);
        EXPECT_EQ(readInt(keys::winNum), c.wins + (c.won ? 1 : 0));
        EXPECT_EQ((c.won ? over.txtCurrentPointWin : over.txtCurrentPointLose)->text, std::to_string(after));
        EXPECT_TRUE((c.won ? over.UIWin : over.UILose)->activeSelf());
        EXPECT_FALSE((c.won ? over.UILose : over.UIWin)->activeSelf());
        // Nothing reloads the round: the result stays up until a button is used.
        frames(300);
        EXPECT_EQ(active(), "duel 1");
        EXPECT_TRUE(over.shown());
    }
}

TEST_F(Ladder, LevelAndPointsStayInBoundsThroughAnySequenceOfResults) {
    writeAndSave(keys::aiLevel, 5);
    UIGameOver& over = ladderFight();
    int best = 0;
    for (int i = 0; i < 400; ++i) {
        writeAndSave(keys::totalBattle, readInt(keys::totalBattle) + 1);
        if (engine::Random::rangeInclusive(0, 2) == 0) over.ShowWin();
        else over.ShowLose();
        const int level = readInt(keys::aiLevel);
        ASSERT_GE(level, UIGameOver::kMinAiLevel) << "result " << i;
        ASSERT_LE(level, UIGameOver::kMaxAiLevel) << "result " << i;
        const int points = readInt(keys::currentBattlePoints);
        ASSERT_GE(points, 0);
        ASSERT_GE(readInt(keys::bestBattlePoints), best) << "the best never falls";
        best = readInt(keys::bestBattlePoints);
        ASSERT_GE(best, points);
    }
}

TEST_F(Ladder, VersusScreenShowsBothPlayersAndTheCountdownCountsTheBattle) {
    // The first battle ever: no points, so the opponent has none either.
    load("Menu 1");
    EXPECT_EQ(text("textPointGreen"), "0 Point");
    EXPECT_EQ(text("textNameGreen"), "You");
    EXPECT_EQ(text("textPointRed"), "0 Point");
    const std::string rival = GameManager::instance->curOtherPlayerName;
    EXPECT_EQ(text("textNameRed"), rival);
    EXPECT_FALSE(eng_.scene().find("textNameRed")) << "hidden during the search";
    untilSceneLeaves();
    ASSERT_EQ(active(), "duel 1");
    EXPECT_EQ(readInt(keys::totalBattle), 0);
    frames(200);  // the 3 s countdown
    EXPECT_EQ(readInt(keys::totalBattle), 1);
    EXPECT_EQ(CanvasGamePlay::instance->otherPlayerName->text, rival);
    EXPECT_EQ(CanvasGamePlay::instance->playerName->text, "You");

    // The opponent's points follow the player's: more for a player above a 50 % rate.
    struct Case {
        int points;
        float rate;
        int low, high;
    };
    for (const Case& c : {Case{0, 100, 0, 0}, Case{1000, 75, 1100, 1500}, Case{1000, 50, 500, 900}, Case{7, 0, 3, 6}})
        for (int i = 0; i < 50; ++i) {
            const int q = BattleVS::opponentPoints(c.points, c.rate);
            EXPECT_GE(q, c.low) << c.points << " at " << c.rate;
            EXPECT_LE(q, c.high) << c.points << " at " << c.rate;
        }
}

TEST_F(Ladder, ARematchKeepsTheRivalAndNextDrawsAgain) {
    UIGameOver& over = ladderFight();
    const std::string rival = GameManager::instance->curOtherPlayerName;
    over.PlayAgain();
    frames(2);
    ASSERT_EQ(active(), "Menu 1");
    EXPECT_TRUE(GameManager::instance->isAgain);
    EXPECT_EQ(text("textNameRed"), rival);

    // "Next" draws from the table each time; over a few draws another name comes up.
    GameManager::instance->dataNames.listdataNames = {{"Ana"}, {"Bo"}, {"Cy"}};
    bool other = false;
    for (int i = 0; i < 12 && !other; ++i) {
        untilSceneLeaves();
        CanvasGamePlay::instance->battleResult->NextBattle();
        frames(2);
        ASSERT_EQ(active(), "Menu 1");
        EXPECT_FALSE(GameManager::instance->isAgain);
        other = text("textNameRed") != rival;
    }
    EXPECT_TRUE(other);

    // A table that failed to load still gives the ladder an opponent.
    GameManager::instance->dataNames.listdataNames.clear();
    GameManager::instance->isAgain = false;
    EXPECT_EQ(GameManager::instance->GetNameOtherPlayer(), DataNames::kFallbackName);
}

TEST_F(Ladder, TheMenuEntryWantsMoreThan200CoinsTheResultScreen200) {
    load("Menu");
    ASSERT_TRUE(panelGoBattle::Instance);
    panelGoBattle::Instance->OpenPanel();
    EXPECT_TRUE(panelGoBattle::Instance->blocker->activeSelf()) << "the title's buttons are covered";
    CoinManager::coin = 200;
    panelGoBattle::Instance->GoBattleCoin();
    frames(2);
    EXPECT_EQ(active(), "Menu");
    EXPECT_EQ(CoinManager::coin, 200);
    CoinManager::coin = 201;
    panelGoBattle::Instance->GoBattleCoin();
    frames(1);
    EXPECT_EQ(active(), "Menu 1");
    EXPECT_EQ(readInt(keys::coin), 1) << "paid and saved";

    untilSceneLeaves();
    UIGameOver& over = *CanvasGamePlay::instance->battleResult;
    CoinManager::coin = 200;
    over.ShowLose();
    EXPECT_TRUE(over.LoseTextAgainByCoin->activeSelf());
    EXPECT_FALSE(over.LoseTextAgainByVideo->activeSelf());
    const int requests = CanvasGamePlay::countads;
    over.PlayAgainClick();
    frames(1);
    EXPECT_EQ(active(), "Menu 1");
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_TRUE(CanvasGamePlay::countads == requests + 1 || CanvasGamePlay::countads == 0)
        << "the paid rematch asks for a paced interstitial";

    // Short of coins, a continue waits for a rewarded video: no load, no charge.
    untilSceneLeaves();
    CoinManager::coin = 199;
    CanvasGamePlay::instance->battleResult->ShowWin();
    EXPECT_TRUE(CanvasGamePlay::instance->battleResult->TextNextByVideo->activeSelf());
    CanvasGamePlay::instance->battleResult->NextClick();
    frames(2);
    EXPECT_EQ(active(), "duel 1");
    EXPECT_EQ(CoinManager::coin, 199);
}

TEST_F(Ladder, HomeEndsTheControllerAndTheMenuMakesAFreshOne) {
    ladderFight();
    GameManager::instance->isAgain = true;
    CanvasGamePlay::instance->battleResult->BackHome();
    frames(1);
    ASSERT_EQ(active(), "Menu");
    ASSERT_TRUE(GameManager::instance);
    EXPECT_FALSE(GameManager::instance->isAgain) << "a new controller";
    EXPECT_FALSE(GameManager::instance->ladderBattle);
    EXPECT_EQ(eng_.scene().findAll("GameManager").size(), 1u);

    // A duel started from the title is not a ladder battle and counts none.
    GameManager::instance->TransitionTimerFight = 2;
    frames(2);
    ASSERT_EQ(active(), "duel 1");
    EXPECT_FALSE(CanvasGamePlay::instance->battleLadder);
    EXPECT_FALSE(CanvasGamePlay::instance->battleResult);
    frames(200);
    EXPECT_EQ(readInt(keys::totalBattle), 0);
}

}  // namespace
}  // namespace game
