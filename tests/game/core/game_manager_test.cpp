/*
 * Drives GameManager through a real engine and checks the controller, the settings store, the log
 * and the scene objects. A test usually writes stored values or fills menuContent_ first, then
 * calls startInMenu, because the controller picks up its start-up state while the Menu scene
 * loads. After that it changes public fields and advances frames or fixed steps to see the effect.
 * Transition timers drop by one per step and load their scene on reaching 1.
 * GameManager::instance, the installed store, the language override and the log are shared beyond
 * one test, so the fixture prepares them anew.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "game/core/sound_followers.h"
#include "game/economy/saved_keys.h"
#include "platform/device.h"

namespace game::Skirmish {
namespace {

using engine::GameObject;

// A fresh settings store, engine and the scenes the controller loads.
class GameManagerTest : public ::testing::Test {
protected:
    // The store is installed before a controller can exist, and the log is emptied because later
    // checks search it for whole lines. English makes the player non-European unless a test
    // overrides it before loading.
    GameManagerTest() {
        previous_ = engine::SettingsStore::install(&store_);
        engine::Log::clear();
        platform::Device::setLanguageOverride("English");
        // menuContent_ runs first, so its objects already exist when the controller is added. The
        // instance check lets a surviving controller carry on when Menu is loaded again, instead
        // of gaining a twin.
        eng_.scenes().registerScene("Menu", [this](engine::Scene& s) {
            if (menuContent_) menuContent_(s);
            if (!GameManager::instance) s.createObject("GameManager").addComponent<GameManager>();
        });
        eng_.scenes().registerScene("Menu 1", [](engine::Scene& s) { s.createObject("Versus"); });
        eng_.scenes().registerScene("duel 1", [](engine::Scene& s) { s.createObject("Arena"); });
    }
    // Scene objects and the controller go while store_ is still installed. The earlier store is
    // put back last, before store_ itself is destroyed with the members.
    ~GameManagerTest() override {
        eng_.scene().clearAll();
        GameManager::instance.reset();
        platform::Device::setLanguageOverride("");
        engine::SettingsStore::install(previous_);
    }

    // Loads at once rather than on the next frame. The reference is to whichever controller
    // instance holds, so a second call yields a new one only if the old one was dropped in
    // between.
    GameManager& startInMenu() {
        eng_.scenes().loadImmediately(eng_.scene(), "Menu");
        return *GameManager::instance;
    }

    // Sprites a test wants in the menu scene (objects made before the load would be cleared).
    std::function<void(engine::Scene&)> menuContent_;
    // Declared before eng_, so it is destroyed after it and outlives anything the engine still
    // holds.
    engine::SettingsStore store_;
    engine::SettingsStore* previous_ = nullptr;
    engine::Engine eng_;
};

// Sets the renderer and the object to the same state. Tests that expect hiding start from shown
// and tests that expect showing pass false, so the check can't pass on the starting state. The
// scene owns the object, so the reference lasts only until a load clears it.
GameObject& addSprite(engine::Scene& s, const char* name, bool shown = true) {
    auto& o = s.createObject(name);
    o.addComponent<engine::SpriteRenderer>().setEnabled(shown);
    o.setActive(shown);
    return o;
}

TEST_F(GameManagerTest, SurvivalVeteransGetTheOldRewardsWithoutRewritingTheStore) {
    writeAndSave(keys::highScore, 6.0f);
    GameManager& gm = startInMenu();
    // 8380417 is 2^23 - 2^13 + 1, which is bit 0 plus bits 13 to 22.
    EXPECT_EQ(gm.SkinNumber, 8380417);
    EXPECT_FLOAT_EQ(gm.ScoreSurvival, 6.0f);
    EXPECT_FALSE(store_.hasKey("skin")) << "\"skin\" waits for the next reward";
}

TEST_F(GameManagerTest, SkinGrantNeedsAFirstSkinAndABestAboveFive) {
    struct Case {
        int storedSkin;  // -1: absent
        float best;
        int expected;
    };
    // The rows pin both conditions: 5.0 is not enough because the best must be strictly above
    // five, 5.5 is enough with skin 1, and a stored skin of 3 blocks the grant even at 6.0. An
    // absent skin reads as 1.
    for (const Case c : {Case{-1, 5.0f, 1}, Case{-1, 0.0f, 1}, Case{3, 6.0f, 3}, Case{1, 5.5f, 8380417}}) {
        store_.close();
        // Without this reset the Menu builder would find an instance and create no controller for
        // the next row.
        GameManager::instance.reset();
        eng_.scene().clearAll();
        if (c.storedSkin >= 0) writeAndSave(keys::skin, c.storedSkin);
        writeAndSave(keys::highScore, c.best);
        EXPECT_EQ(startInMenu().SkinNumber, c.expected) << "skin " << c.storedSkin << " best " << c.best;
    }
}

TEST_F(GameManagerTest, OneControllerSurvivesLoadsUntilBackHome) {
    writeAndSave(keys::aiLevel, 4);
    GameManager& first = startInMenu();
    EXPECT_EQ(first.AiLevel, 4);
    first.map = 7;
    // The next step takes 2 to 1, the load moment, so a single frame is enough to reach the fight
    // scene.
    first.TransitionTimerFight = 2;
    eng_.headlessFrame();
    ASSERT_EQ(eng_.scenes().activeSceneName(), "duel 1");
    EXPECT_EQ(GameManager::instance.get(), &first);
    // The duel 1 builder creates only Arena, so finding this object proves it was carried across
    // the load.
    EXPECT_NE(eng_.scene().find("GameManager"), nullptr);

    // A menu building a second controller: it removes itself, the first keeps its settings.
    eng_.scene().createObject("GameManager").addComponent<GameManager>();
    eng_.headlessFrame();
    ASSERT_EQ(eng_.scene().findAll("GameManager").size(), 1u);
    EXPECT_EQ(GameManager::instance->map, 7);

    // Gives up the surviving controller. Once the frame has run, instance is empty and first must
    // not be used again.
    first.BackHome();
    eng_.headlessFrame();
    EXPECT_FALSE(GameManager::instance);
    // This load is only queued; the following frame carries it out, and the builder then creates a
    // fresh controller.
    eng_.scenes().loadScene("Menu");
    eng_.headlessFrame();
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->map, 21) << "a new controller starts from scratch";
}

TEST_F(GameManagerTest, FightTransitionOfFortyLoadsThirtyNineStepsLaterAndResetsScores) {
    GameManager& gm = startInMenu();
    gm.GaucheVictory = 2;
    gm.DroiteVictory = 1;
    gm.nombreParty = 3;
    gm.TransitionTimerFight = 40;
    // 38 steps bring 40 down to 2, one short of the load. The scores must still be intact then, as
    // they are reset together with the load on step 39.
    for (int step = 1; step <= 38; ++step) {
        eng_.headlessFrame();
        ASSERT_EQ(eng_.scenes().activeSceneName(), "Menu") << "step " << step;
    }
    EXPECT_EQ(gm.GaucheVictory, 2);
    eng_.headlessFrame();
    EXPECT_EQ(eng_.scenes().activeSceneName(), "duel 1");
    EXPECT_EQ(gm.TransitionTimerFight, 1);
    EXPECT_EQ(gm.GaucheVictory, 0);
    EXPECT_EQ(gm.DroiteVictory, 0);
    EXPECT_EQ(gm.nombreParty, 0);

    // The counter runs out without a second load and never goes below 0.
    for (int i = 0; i < 3; ++i) eng_.headlessFrame();
    EXPECT_EQ(gm.TransitionTimerFight, 0);
    EXPECT_FALSE(eng_.scenes().loadPending());

    // Another fight transition right away resets the scores again.
    gm.GaucheVictory = 1;
    gm.DroiteVictory = 4;
    gm.nombreParty = 5;
    gm.TransitionTimerFight = 2;
    eng_.headlessFrame();
    EXPECT_EQ(gm.GaucheVictory, 0);
    EXPECT_EQ(gm.DroiteVictory, 0);
    EXPECT_EQ(gm.nombreParty, 0);
    EXPECT_EQ(eng_.scenes().activeSceneName(), "duel 1");
}

TEST_F(GameManagerTest, LadderFightTransitionsDrawAccessoriesOverTheWholeRange) {
    GameManager& gm = startInMenu();
    gm.AccesorieB = 3;
    gm.AccesorieR = 2;
    gm.TransitionTimerFight = 2;
    // Called directly instead of through a frame, so the timer moves but the requested load is not
    // carried out.
    gm.fixedUpdate();
    EXPECT_EQ(gm.AccesorieB, 3) << "a fight from the option screen keeps the picks";
    EXPECT_EQ(gm.AccesorieR, 2);

    // Accessories are drawn only for fights started from this scene, so it has to be the active
    // one for the loop below.
    eng_.scenes().loadImmediately(eng_.scene(), "Menu 1");
    engine::Random::setSeed(11);
    bool sawZero = false, sawTop = false;
    // Two accessories over 400 passes give 800 draws from the 29 values 0 to 28, ample to meet
    // both ends. The timer is set back to 2 each time because one step uses it up.
    for (int i = 0; i < 400; ++i) {
        gm.TransitionTimerFight = 2;
        gm.fixedUpdate();
        ASSERT_GE(gm.AccesorieB, 0);
        ASSERT_LE(gm.AccesorieB, 28);
        ASSERT_GE(gm.AccesorieR, 0);
        ASSERT_LE(gm.AccesorieR, 28);
        sawZero = sawZero || gm.AccesorieB == 0 || gm.AccesorieR == 0;
        sawTop = sawTop || gm.AccesorieB == 28 || gm.AccesorieR == 28;
    }
    EXPECT_TRUE(sawZero && sawTop);
}

TEST_F(GameManagerTest, HomeTransitionReloadsTheMenuAndTimersStopAtZero) {
    GameManager& gm = startInMenu();
    // Something of this menu's own, gone once the menu has been loaded again.
    eng_.scene().createObject("Marker");
    gm.TransitionTimerHome = 40;
    // As with the fight timer, 40 minus 38 leaves 2, so the marker must survive until the frame
    // after this loop.
    for (int i = 0; i < 38; ++i) eng_.headlessFrame();
    EXPECT_NE(eng_.scene().find("Marker"), nullptr);
    eng_.headlessFrame();
    EXPECT_EQ(eng_.scenes().activeSceneName(), "Menu");
    EXPECT_EQ(eng_.scene().find("Marker"), nullptr);
    for (int i = 0; i < 5; ++i) eng_.headlessFrame();
    EXPECT_EQ(gm.TransitionTimerHome, 0);
    EXPECT_EQ(gm.TransitionTimerFight, 0);

    // A timer of 1 only runs out: the load moment is reaching 1, not 0.
    eng_.scene().createObject("Marker");
    gm.TransitionTimerHome = 1;
    eng_.headlessFrame();
    EXPECT_EQ(gm.TransitionTimerHome, 0);
    EXPECT_FALSE(eng_.scenes().loadPending());
    EXPECT_NE(eng_.scene().find("Marker"), nullptr);
}

TEST_F(GameManagerTest, ChangeweaponAndActiveAdLastOneStep) {
    GameManager& gm = startInMenu();
    EXPECT_TRUE(gm.ActiveAd) << "not European: nothing to ask";
    gm.Changeweapon = true;
    eng_.fixedStep();
    EXPECT_FALSE(gm.ActiveAd);
    EXPECT_FALSE(gm.Changeweapon);
}

// Runs AddSkinRandom under successive seeds until the 1-in-5 draw lets it through.
void rewardUntilLogged(GameManager& gm, const char* line) {
    // Stops at the first seed that logs the line and gives up silently after seed 499, so callers
    // must assert the line afterwards. A line already in the log would end the loop before any
    // reward was tried.
    for (std::uint64_t seed = 1; seed < 500 && !engine::Log::contains(line); ++seed) {
        engine::Random::setSeed(seed);
        gm.AddSkinRandom();
    }
}

TEST_F(GameManagerTest, OwnedRewardBitLogsAndChangesNothing) {
    // (1 << 26) - 1 sets bits 0 to 25, so whichever reward is drawn is already owned.
    writeAndSave(keys::skin, (1 << 26) - 1);  // every reward bit owned
    GameManager& gm = startInMenu();
    // Counted after start-up, so writes made while loading are not blamed on the reward.
    const std::size_t pending = store_.pendingWrites();
    rewardUntilLogged(gm, "SKIN déja possédé");
    ASSERT_TRUE(engine::Log::contains("SKIN déja possédé"));
    EXPECT_FALSE(engine::Log::contains("New SKIN"));
    EXPECT_EQ(gm.SkinNumber, (1 << 26) - 1);
    EXPECT_EQ(readInt(keys::skin), (1 << 26) - 1);
    EXPECT_EQ(gm.limitNumber, 1 << 25);
    EXPECT_EQ(store_.pendingWrites(), pending) << "nothing written";
}

TEST_F(GameManagerTest, NewRewardBitIsStoredAndShowsTheBanner) {
    GameObject* bannerObject = nullptr;
    // The lambda captures locals by reference and fills bannerObject during the load, so the
    // pointer is null until startInMenu returns.
    menuContent_ = [&](engine::Scene& s) {
        s.createObject("SoundEffect").addComponent<engine::AudioSource>();
        bannerObject = &addSprite(s, "SkinSuccess", false);
    };
    GameManager& gm = startInMenu();
    GameObject& banner = *bannerObject;
    rewardUntilLogged(gm, "New SKIN");
    ASSERT_TRUE(engine::Log::contains("New SKIN"));
    EXPECT_GT(gm.SkinNumber, 1);
    EXPECT_EQ(gm.SkinNumber & 1, 1) << "the first skin stays";
    // Two set bits mean bit 0 plus exactly one new reward.
    EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(gm.SkinNumber)), 2);
    // The first mask removes bits 1 to 25 and the second removes bit 0, so anything left would be
    // a bit at 26 or above.
    EXPECT_EQ(gm.SkinNumber & ~((1 << 26) - 2) & ~1, 0) << "bits 1..25 only";
    EXPECT_EQ(readInt(keys::skin), gm.SkinNumber);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_EQ(gm.SkinWinAffiche.get(), &banner);
    EXPECT_EQ(gm.limitNumber, 1);
}

TEST_F(GameManagerTest, EuropeanPlayerWithoutAnswerSeesTheConsentPanel) {
    // Must come before the load, since the controller decides on the consent panel while starting.
    platform::Device::setLanguageOverride("French");
    engine::Ref<GameObject> panel, privacy;
    menuContent_ = [&](engine::Scene& s) {
        panel = &addSprite(s, "Gdp", false);
        privacy = &addSprite(s, "PrivacyButton", false);
    };
    GameManager& gm = startInMenu();
    EXPECT_TRUE(gm.IsEuropean);
    EXPECT_FALSE(gm.ActiveAd);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->activeSelf());
    eng_.headlessFrame();
    EXPECT_FALSE(privacy->activeSelf()) << "no privacy button before the question is answered";

    // Answered once: no panel, and the privacy button comes up on the title screen.
    gm.BackHome();
    eng_.headlessFrame();
    writeAndSave(keys::eu, 1);
    GameManager& again = startInMenu();
    EXPECT_TRUE(again.ActiveAd);
    EXPECT_FALSE(panel->activeSelf());
    eng_.headlessFrame();
    ASSERT_TRUE(privacy);
    EXPECT_TRUE(privacy->activeSelf());
    EXPECT_EQ(again.PrivacyButton.get(), privacy.get());
}

TEST_F(GameManagerTest, WinRateAndOpponentNames) {
    GameManager& gm = startInMenu();
    EXPECT_FLOAT_EQ(gm.CheckWinRate(), 0.0f) << "no battle yet";
    // Written after the controller started, yet the rate follows, so the values are read at call
    // time: 3 / 4 * 100 = 75. With no battles the result is 0 instead of a division by zero.
    writeAndSave(keys::winNum, 3);
    writeAndSave(keys::totalBattle, 4);
    EXPECT_FLOAT_EQ(gm.CheckWinRate(), 75.0f);

    ASSERT_FALSE(gm.dataNames.listdataNames.empty()) << "names.csv ships with the game";
    // Replaces the shipped list with three names, so the test does not depend on the file's
    // contents.
    gm.dataNames.listdataNames = {{"Ana"}, {"Bo"}, {"Cy"}};
    const std::string first = gm.GetNameOtherPlayer();
    EXPECT_EQ(gm.curOtherPlayerName, first);
    gm.isAgain = true;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(gm.GetNameOtherPlayer(), first);
    gm.isAgain = false;
    bool changed = false;
    // A fresh draw may repeat the first name, so up to 50 tries are allowed before the test fails.
    for (int i = 0; i < 50 && !changed; ++i) changed = gm.GetNameOtherPlayer() != first;
    EXPECT_TRUE(changed);
}

TEST_F(GameManagerTest, OptionScreenRedrawFollowsTheSettings) {
    std::map<std::string, GameObject*> o;
    menuContent_ = [&](engine::Scene& s) {
        for (const char* name : {"Lefty", "Righty", "Vie On", "Vie Off", "randomSame On", "randomSame Off",
                                 "Outline Bleu", "Stick Bleu"})
            o[name] = &addSprite(s, name);
    };
    GameManager& gm = startInMenu();
    GameObject& lefty = *o["Lefty"];
    GameObject& righty = *o["Righty"];
    GameObject& vieOn = *o["Vie On"];
    GameObject& vieOff = *o["Vie Off"];
    GameObject& sameOn = *o["randomSame On"];
    GameObject& sameOff = *o["randomSame Off"];
    GameObject& outline = *o["Outline Bleu"];
    GameObject& stick = *o["Stick Bleu"];
    gm.CharCustomize = true;
    gm.OnePlayer = true;
    gm.LeftUser = true;
    gm.HealthBar = true;
    gm.RandomSameWeapon = true;
    gm.Outline1 = true;
    gm.skinColor = engine::Color::black();
    // This first frame redraws without the test raising ResetMenuScreen, and the redraw clears the
    // flag.
    eng_.headlessFrame();
    EXPECT_FALSE(gm.ResetMenuScreen);
    EXPECT_TRUE(lefty.activeSelf());
    EXPECT_FALSE(righty.activeSelf());
    EXPECT_TRUE(vieOn.activeSelf());
    EXPECT_FALSE(vieOff.activeSelf());
    EXPECT_TRUE(sameOn.activeSelf());
    EXPECT_FALSE(sameOff.activeSelf());
    EXPECT_TRUE(outline.activeSelf());
    // The outline stays white while the stick takes skinColor, so the two sprites must be coloured
    // separately.
    EXPECT_EQ(outline.getComponent<engine::SpriteRenderer>()->color, engine::Color::white());
    EXPECT_EQ(stick.getComponent<engine::SpriteRenderer>()->color, engine::Color::black());

    // Only redrawn when asked to.
    gm.HealthBar = false;
    eng_.headlessFrame();
    EXPECT_TRUE(vieOn.activeSelf());
    gm.ResetMenuScreen = true;
    // With OnePlayer off, neither hand switch applies, so both Lefty and Righty must disappear
    // whatever LeftUser says.
    gm.OnePlayer = false;
    gm.weaponB = 3;
    eng_.headlessFrame();
    EXPECT_FALSE(vieOn.activeSelf());
    EXPECT_TRUE(vieOff.activeSelf());
    EXPECT_FALSE(lefty.activeSelf());
    EXPECT_FALSE(righty.activeSelf());
    EXPECT_FALSE(sameOn.activeSelf()) << "a fixed weapon hides both random switches";
    EXPECT_FALSE(sameOff.activeSelf());

    // Closing the option screen asks for a redraw on the next opening.
    gm.CharCustomize = false;
    eng_.headlessFrame();
    EXPECT_TRUE(gm.ResetMenuScreen);
}

TEST_F(GameManagerTest, VolumeFollowersTakeTheControllerVolume) {
    engine::AudioSource* fxSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    menuContent_ = [&](engine::Scene& s) {
        auto& fx = s.createObject("Effects");
        fxSource = &fx.addComponent<engine::AudioSource>();
        fx.addComponent<Sound>();
        auto& music = s.createObject("Music");
        musicSource = &music.addComponent<engine::AudioSource>();
        // VolumexD divides the controller volume: 0.8 / 4 = 0.2, while the plain Sound follower
        // takes 0.8 unchanged.
        music.addComponent<SoundMusic>().VolumexD = 4;
    };
    GameManager& gm = startInMenu();
    gm.VolumeMax = 0.8f;
    gm.Volume = 0.8f;
    eng_.headlessFrame();
    EXPECT_FLOAT_EQ(fxSource->volume, 0.8f);
    EXPECT_FLOAT_EQ(musicSource->volume, 0.2f);
    gm.Volume = 0;
    eng_.headlessFrame();
    EXPECT_FLOAT_EQ(fxSource->volume, 0.0f);
    EXPECT_FLOAT_EQ(musicSource->volume, 0.0f);
}

TEST_F(GameManagerTest, BeginningTouchesReachTheMenuHandler) {
    std::vector<engine::Vec3> seen;
    // The handler is static and captures a local vector by reference, so it must be cleared before
    // this test ends or later touches would write to a dead object.
    GameManager::checkTouchHandler = [&](GameManager&, engine::Vec3 p) { seen.push_back(p); };
    GameManager& gm = startInMenu();
    gm.checkTouch({10, 20, 0});
    GameManager::checkTouchHandler = nullptr;
    // With no handler set the touch is dropped, so seen keeps just the first point.
    gm.checkTouch({30, 40, 0});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (engine::Vec3{10, 20, 0}));
}

}  // namespace
}  // namespace game::Skirmish
