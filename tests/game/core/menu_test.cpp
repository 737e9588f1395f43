/*
 * Drives the whole menu scene through a headless engine. Tests act on it with injected touches or
 * by calling menuPress directly, then read back the GameManager fields, what is visible in the
 * scene, the log and the sounds played. A press changes the manager's fields at once, while labels
 * and previews may catch up in a later step, so tests run steps() before they read those. The
 * fixture replaces process-wide state such as the settings store, the device language and the
 * manager instance, and puts it back when it ends. The last test leaves the menu out and runs a
 * button's pulse in its own engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/store/settings_store.h"
#include "game/arena/arena_builder.h"
#include "game/core/game_begin.h"
#include "game/core/game_manager.h"
#include "game/core/menu_arme_bleu.h"
#include "game/core/menu_make_view.h"
#include "game/core/menu_map.h"
#include "game/core/menu_touch.h"
#include "game/economy/saved_keys.h"
#include "game/fighter/skin_palette.h"
#include "game/prefabs/accessory_prefabs.h"
#include "game/menu/returning_player.h"
#include "game/scenes/scene_registry.h"
#include "game/weapons/skin_bleu.h"
#include "platform/device.h"

namespace game {
namespace {

using engine::GameObject;
using Skirmish::GameManager;

// The real menu scene, headless, with touches, physics queries and a recording sound device.
class MenuTest : public ::testing::Test {
protected:
    // The settings store, the language and the returning player's data must be in place before the
    // Menu scene loads, because the scene reads its starting state while it comes up. The two
    // closing steps let it settle before a test looks at it.
    MenuTest() {
        previous_ = engine::SettingsStore::install(&store_);
        engine::Log::clear();
        platform::Device::setLanguageOverride("English");
        engine::Camera::setScreen(1280, 720);
        auto device = std::make_unique<engine::NullAudioDevice>();
        // The raw pointer has to be taken before the device is moved into Audio, which owns it
        // from then on. It stays valid only as long as audio_ does.
        sound_ = device.get();
        audio_ = std::make_unique<engine::Audio>(std::move(device),
                                                 engine::ClipLibrary::fromFile(engine::ClipLibrary::defaultPath()));
        eng_.addSystem(input_);
        registerGameScenes(eng_.scenes());
        menu_test::seedReturningPlayer("2026-03-10T09:00:00");  // no daily panel over the title
        eng_.scenes().loadImmediately(eng_.scene(), "Menu");
        steps(2);
    }
    // Clears the scene while the engine and its systems still exist, then drops the static state
    // that would otherwise leak into the next test. The earlier store must be put back here,
    // because store_ is destroyed right after this body.
    ~MenuTest() override {
        eng_.scene().clearAll();
        GameManager::instance.reset();
        GameManager::checkTouchHandler = nullptr;
        platform::Device::setLanguageOverride("");
        platform::Clock::unpin();
        engine::SettingsStore::install(previous_);
    }

    // Looks the instance up on every call, so a test follows whichever manager is current after a
    // scene load.
    GameManager& gm() { return *GameManager::instance; }
    engine::Scene& scene() { return eng_.scene(); }
    // One step is one headless frame. Tests with timers count on this, so a change to the frame
    // length would shift their numbers.
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng_.headlessFrame();
    }
    // Goes straight to the button logic, past the touch, the collider and whatever lies on top. It
    // runs no frame, so the manager can be read exactly as the press left it.
    void press(const char* name) { menuPress(gm(), name, ""); }
    void pressTag(const char* tag) { menuPress(gm(), "", tag); }

    // A finger on the centre of an active button's collider, lifted the next frame.
    void tap(const char* name) {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        GameObject* o = scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* c = o->getComponent<engine::Collider2D>();
        ASSERT_NE(c, nullptr) << name;
        const auto b = c->bounds();
        // Touches are given in screen pixels, so the middle of the collider's box is converted
        // from world space through the main camera.
        const engine::Vec2 at = engine::Camera::main()->worldToScreenPoint((b.min + b.max) * 0.5f);
        // Began and Ended share finger number 3 so that they count as one touch, and each gets a
        // frame of its own. A tap therefore costs two steps, which matters wherever a timer is
        // read afterwards.
        input_.injectTouch(3, engine::TouchPhase::Began, at);
        steps(1);
        input_.injectTouch(3, engine::TouchPhase::Ended, at);
        steps(1);
    }
    // An object without a sprite renderer counts as shown when it is active. With one, the
    // renderer must be enabled too, since an active object can still be hidden that way.
    bool shown(const GameObject& o) {
        auto* r = o.getComponent<engine::SpriteRenderer>();
        return o.activeInHierarchy() && (!r || r->enabled());
    }
    // Names may be shared, so one visible copy is enough. Inactive objects are searched as well,
    // and a name that matches nothing gives false.
    bool shown(const char* name) {
        for (GameObject* o : scene().findAll(name, true))
            if (shown(*o)) return true;
        return false;
    }
    // Searches the blue side's accessories, switched off or not, and gives nullptr when none has
    // this number.
    GameObject* accessoryPreview(int id) {
        for (SkinBleu* b : scene().findObjectsOfType<SkinBleu>(true))
            if (b->num == id) return &b->gameObject();
        return nullptr;
    }

    // Members are destroyed from the bottom up, so the store outlives the engine and the systems
    // declared after it.
    engine::SettingsStore store_;
    engine::SettingsStore* previous_ = nullptr;
    engine::Engine eng_;
    engine::InputSystem input_;
    // Built from eng_, so it has to be declared after it.
    engine::PhysicsWorld world_{eng_};
    engine::NullAudioDevice* sound_ = nullptr;
    std::unique_ptr<engine::Audio> audio_;
};

TEST_F(MenuTest, TitleShowsTheModesAndTheModeButtonsOpenTheOptionScreen) {
    EXPECT_TRUE(shown("Titre"));
    EXPECT_TRUE(shown("Bouton Selection"));
    EXPECT_FALSE(shown("Centre Go"));
    EXPECT_FALSE(gm().CharCustomize);

    tap("Button Player1");
    EXPECT_TRUE(gm().CharCustomize);
    EXPECT_TRUE(gm().OnePlayer);
    EXPECT_EQ(gm().player2Te, "AI Lv1");
    for (const char* name : {"Player Droite", "Player Gauche", "Centre Go"}) EXPECT_TRUE(shown(name)) << name;
    for (const char* name : {"Titre", "Bouton Selection", "Player Droite IMAGE", "Player Gauche IMAGE",
                             "Player Droite activation"})
        EXPECT_FALSE(shown(name)) << name;
    // One tap sends two touch phases but must sound once.
    EXPECT_EQ(sound_->count("buttonPress"), 1u);

    // The next physics step redraws from the settings.
    steps(1);
    EXPECT_EQ(scene().find("Text Player2")->getComponent<engine::TextMesh>()->text, "AI Lv1");
    EXPECT_TRUE(shown("Righty"));
    EXPECT_FALSE(shown("Lefty"));
    EXPECT_FALSE(shown("Both sticks"));
}

// The stick row always shows a setting: the one player's hand, or that both players have one.
TEST_F(MenuTest, StickRowShowsASettingInBothModes) {
    for (const char* mode : {"Player2", "Player1"}) {
        pressTag(mode);
        steps(1);
        // Each visible pill adds 1, so a sum of 1 means that exactly one of the three is on
        // screen.
        const int pills = shown("Lefty") + shown("Righty") + shown("Both sticks");
        EXPECT_EQ(pills, 1) << mode;
        EXPECT_EQ(shown("Both sticks"), !gm().OnePlayer) << mode;
    }
}

// AddPlayer works as a toggle: the first tap brings the second player in and clears OnePlayer, the
// second tap undoes both.
TEST_F(MenuTest, SurvivalEntryOpensWithoutTheSecondPlayerAndLetsOneJoin) {
    tap("Fight");
    EXPECT_TRUE(gm().Survival);
    EXPECT_TRUE(gm().HealthBar);
    EXPECT_FALSE(gm().RandomSameWeapon);
    EXPECT_FALSE(shown("Player Droite"));
    EXPECT_TRUE(shown("Player Droite activation"));
    steps(1);
    // The survival course has a preview of its own, numbered -1, outside the 0 to 31 that the
    // arena buttons run through.
    EXPECT_TRUE(shown("Arena -1")) << "survival shows the survival course";

    // Its button stands clear of the sound button.
    {
        const auto join = scene().find("AddPlayer")->getComponent<engine::Collider2D>()->bounds();
        const auto sound = scene().find("Sound")->getComponent<engine::Collider2D>()->bounds();
        // Two boxes are apart as soon as one axis separates them, so a single true term is enough.
        // The gap must exceed 0.1: a right edge at 3.0 and a left edge at 3.05 would still count
        // as too close.
        const bool apart = join.max.x + 0.1f < sound.min.x || sound.max.x + 0.1f < join.min.x ||
                           join.max.y + 0.1f < sound.min.y || sound.max.y + 0.1f < join.min.y;
        EXPECT_TRUE(apart);
    }
    tap("AddPlayer");
    EXPECT_TRUE(gm().TwoPlayerSurvival);
    EXPECT_FALSE(gm().OnePlayer);
    EXPECT_TRUE(shown("Player Droite"));
    tap("AddPlayer");
    EXPECT_FALSE(gm().TwoPlayerSurvival);
    EXPECT_TRUE(gm().OnePlayer);
    EXPECT_FALSE(shown("Player Droite"));

    // "Fight" is refused once the option screen is open.
    gm().Survival = false;
    // Survival was cleared by hand just before, so a press that got through would show up as true
    // again.
    press("Fight");
    EXPECT_FALSE(gm().Survival);
}

// Arenas run from 0 to 31 and wrap at both ends. In survival the number stays put, yet the press
// still asks for a redraw.
TEST_F(MenuTest, ArenaButtonsWrapAndDoNothingInSurvival) {
    struct Case {
        const char* button;
        int from;
        bool survival;
        int expected;
    };
    for (const Case c : {Case{"map+", 31, false, 0}, Case{"map-", 0, false, 31}, Case{"map+", 20, false, 21},
                         Case{"map-", 21, false, 20}, Case{"map+", 31, true, 31}, Case{"map-", 0, true, 0}}) {
        gm().map = c.from;
        gm().Survival = c.survival;
        // Cleared before each press, so the check below proves that this press set it and not an
        // earlier one.
        gm().ResetMenuScreen = false;
        press(c.button);
        EXPECT_EQ(gm().map, c.expected) << c.button << " from " << c.from << (c.survival ? " in survival" : "");
        EXPECT_TRUE(gm().ResetMenuScreen);
    }
}

TEST_F(MenuTest, ComputerLevelWrapsFromNineToOneAndShowsOnTheLabel) {
    tap("Button Player1");
    steps(1);
    // Starting at 8 reaches the edge in two taps: 8 to 9, then 9 to 1. Level 0 is skipped.
    gm().AiLevel = 8;
    tap("AiLevel");
    EXPECT_EQ(gm().AiLevel, 9);
    tap("AiLevel");
    EXPECT_EQ(gm().AiLevel, 1);
    EXPECT_EQ(gm().player2Te, "AI Lv1");
    EXPECT_EQ(scene().find("Text Player2")->getComponent<engine::TextMesh>()->text, "AI Lv1");

    // Two players: the level button is off and the label names the second player.
    GameManager::instance->CharCustomize = false;
    pressTag("Player2");
    steps(1);
    EXPECT_EQ(scene().find("Text Player2")->getComponent<engine::TextMesh>()->text, "Player 2");
    EXPECT_FALSE(scene().find("AiLevel")->getComponent<engine::Collider2D>()->enabled());
}

TEST_F(MenuTest, GoIsRefusedWhileALockedAccessoryIsShown) {
    tap("Button Player1");
    steps(10);  // the unlock check has run
    const int locked = 4;
    // Guards the premise: if accessory 4 needed no unlocking, the refusal below would prove
    // nothing.
    ASSERT_GT(accessoryInfo(locked).UnlockNum, 0);
    // Writing the choice directly skips what the button does, so the redraw has to be requested by
    // hand as well.
    gm().AccesorieB = locked;
    gm().ResetMenuScreen = true;
    steps(12);  // redraw and padlock
    ASSERT_TRUE(shown(*accessoryPreview(locked)));
    EXPECT_TRUE(shown("Verrou Bleu"));

    // The notice is still off at this point, so it can only be found by a search that includes
    // inactive objects. It appears with the refused Go, not with the padlock.
    EXPECT_FALSE(scene().findAll(kGoLockedName, true).front()->activeSelf());
    tap("Go");
    // A timer of 0 means that no change to the fight has been started.
    EXPECT_EQ(gm().TransitionTimerFight, 0);
    EXPECT_TRUE(gm().CharCustomize);
    EXPECT_EQ(sound_->count("wrong"), 1u);
    EXPECT_TRUE(shown(kGoLockedName)) << "it says why";
    EXPECT_EQ(sound_->count("buttonPress"), 1u) << "only the mode button started something";

    // A free accessory lifts the padlock and lets the fight start.
    tap("accessB-");
    // Waits as long as after the first choice, so that both the redraw and the padlock check have
    // caught up before Go is tried again.
    steps(12);
    EXPECT_FALSE(shown("Verrou Bleu"));
    EXPECT_FALSE(shown(kGoLockedName));
    tap("Go");
    EXPECT_FALSE(gm().CharCustomize);
    // Go sets the timer to 40 and the tap itself runs two frames, so the value has already dropped
    // a little. The loose bound allows for that.
    EXPECT_GT(gm().TransitionTimerFight, 30);
}

TEST_F(MenuTest, GoOnArenaTwentyTwoSwitchesHealthBarsOnAndFightsThirtyNineStepsLater) {
    tap("Button Player2");
    gm().map = 22;
    gm().HealthBar = false;
    // Uses press and not tap because a tap would run frames, and the timer could no longer be read
    // at its full 40.
    press("Go");
    EXPECT_TRUE(gm().HealthBar);
    EXPECT_EQ(gm().TransitionTimerFight, 40);
    // The duel loads on step 39, one short of the 40 that the timer was set to. Checking after 38
    // steps and again after one more pins both sides of that edge.
    steps(38);
    EXPECT_EQ(eng_.scenes().activeSceneName(), "Menu");
    steps(1);
    EXPECT_EQ(eng_.scenes().activeSceneName(), "duel 1");
    // The choice has to survive the change of scene, so it is read from the manager that is
    // current in the duel.
    EXPECT_TRUE(GameManager::instance->HealthBar);

    // Another arena keeps the players' choice.
    eng_.scenes().loadImmediately(eng_.scene(), "Menu");
    gm().map = 5;
    gm().HealthBar = false;
    press("Go");
    EXPECT_FALSE(gm().HealthBar);
}

// Both hearts flip the same flag, whichever player's heart is touched: the first tap turns it on,
// the other heart turns it off.
TEST_F(MenuTest, HeartsToggleHealthBarsButInSurvivalOnlyAskForARedraw) {
    tap("Button Player1");
    steps(1);
    EXPECT_FALSE(gm().HealthBar);
    tap("Coeur1");
    EXPECT_TRUE(gm().HealthBar);
    EXPECT_TRUE(shown("Vie On"));
    EXPECT_FALSE(shown("Vie Off"));
    tap("Coeur2");
    EXPECT_FALSE(gm().HealthBar);
    EXPECT_TRUE(shown("Vie Off"));

    gm().Survival = true;
    gm().HealthBar = true;
    gm().ResetMenuScreen = false;
    // Earlier taps may already have clicked, so the count is taken here and must stay the same
    // after the press.
    const auto clicks = sound_->count("click");
    press("Coeur1");
    EXPECT_TRUE(gm().HealthBar);
    EXPECT_TRUE(gm().ResetMenuScreen);
    EXPECT_EQ(sound_->count("click"), clicks);
}

TEST_F(MenuTest, WeaponSkinAndAccessoryButtonsWrapAndTheRedrawShowsTheChoice) {
    tap("Button Player1");
    steps(1);
    struct Case {
        const char* button;
        int from;
        int expected;
    };
    // Weapon choices run from 0 to 30 and wrap. The last case must stay last: it leaves weapon 4
    // chosen, which the label and preview checks below rely on.
    for (const Case c : {Case{"WeaponBlue-", 0, 30}, Case{"WeaponBlue+", 30, 0}, Case{"WeaponBlue+", 29, 30},
                         Case{"WeaponBlue-", 5, 4}}) {
        gm().weaponB = c.from;
        press(c.button);
        EXPECT_EQ(gm().weaponB, c.expected) << c.button << " from " << c.from;
        EXPECT_TRUE(gm().Changeweapon);
    }
    auto* text = scene().find("Text B weapon")->getComponent<engine::TextMesh>();
    // The press hides the old name through its alpha and leaves the text object in place; the
    // redraw brings it back in white.
    EXPECT_EQ(text->color.a, 0.0f) << "hidden until the redraw";
    steps(1);
    EXPECT_EQ(text->text, "Gun");
    EXPECT_EQ(text->color, engine::Color::white());
    EXPECT_FALSE(gm().Changeweapon);
    // Counts the visible previews, so both a leftover from an earlier choice and a missing preview
    // would fail.
    int shownWeapons = 0;
    for (ArmeBleu* a : scene().findObjectsOfType<ArmeBleu>(true))
        if (shown(a->gameObject())) {
            ++shownWeapons;
            EXPECT_EQ(a->num, 4);
        }
    EXPECT_EQ(shownWeapons, 1);

    // Skins run from 0 to 14. Going up from 14 gives 0, which is white, and going down from there
    // gives 14 again.
    gm().player1Skin = 14;
    press("skinB+");
    EXPECT_EQ(gm().player1Skin, 0);
    EXPECT_EQ(gm().skinColor, engine::Color::white());
    EXPECT_TRUE(engine::Log::contains("WHITE"));
    press("skinB-");
    EXPECT_EQ(gm().player1Skin, 14);
    EXPECT_EQ(gm().skinColor, (engine::Color{1, 0, 1, 1}));
    // The stick takes the new colour within the press itself; no step runs in between.
    EXPECT_EQ(scene().find("Stick Bleu")->getComponent<engine::SpriteRenderer>()->color, gm().skinColor);
    gm().player2Skin = 0;
    press("skinY-");
    EXPECT_EQ(gm().player2Skin, 14);
    EXPECT_EQ(gm().skinColor2, skinPalette(14));

    // Accessories run from 0 to 28 and wrap the same way.
    gm().AccesorieB = 28;
    press("accessB+");
    EXPECT_EQ(gm().AccesorieB, 0);
    press("accessB-");
    EXPECT_EQ(gm().AccesorieB, 28);
    // Skin 14 is still chosen, so the expected tint is its magenta. A preview left white would be
    // caught.
    gm().AccesorieB = kSkinColoredAccessory;
    gm().ResetMenuScreen = true;
    steps(1);
    GameObject* ears = accessoryPreview(kSkinColoredAccessory);
    ASSERT_TRUE(shown(*ears));
    EXPECT_EQ(ears->getComponent<engine::SpriteRenderer>()->color, gm().skinColor) << "accessory 1 wears the skin colour";
}

// Going once round the palette comes back to the colour the fighters started with.
TEST_F(MenuTest, StartingSkinColoursArePaletteEntriesAndComeBackRoundThePalette) {
    for (const bool blue : {true, false}) {
        const engine::Color start = blue ? gm().skinColor : gm().skinColor2;
        // One press per palette entry goes exactly once round. If the starting colour were not in
        // the palette, the press that closes the round would set the palette's colour instead and
        // the comparison would fail.
        for (int i = 0; i < kSkinColorCount; ++i) press(blue ? "skinB+" : "skinY+");
        EXPECT_EQ(blue ? gm().skinColor : gm().skinColor2, start) << (blue ? "blue" : "red");
    }
}

// The previews paint each arena's sky the way the fight does: its start colour on top.
TEST_F(MenuTest, ArenaPreviewSkiesRunTheWayTheFightPaintsThem) {
    // A default-built GameBegin is used just for its Map list, the same arena data that the fight
    // starts from.
    const GameBegin defaults;
    int checked = 0;
    for (int index = 0; index < 32; ++index) {
        const int number = GameBegin::templateForIndex(index);
        // Template 0 has no entry in the list and would give the index -1 below, so it must be
        // skipped. Index 21 is left out as well.
        if (index == 21 || number == 0) continue;
        // Template numbers count from 1 and the list from 0, so template 1 is Map[0].
        const ArenaInfo info = ArenaBuilder::info(defaults.Map[static_cast<std::size_t>(number - 1)]);
        for (GameObject* o : scene().findAll("Arena " + std::to_string(index), true)) {
            const auto* r = o->getComponent<engine::SpriteRenderer>();
            ASSERT_NE(r, nullptr);
            // The sky is the first part of the preview sprite, so a part added in front of it
            // would break this check.
            const engine::SpritePart& sky = r->sprite.parts().front();
            // The expected alpha is forced to 1: previews must be opaque whatever alpha the arena
            // data carries.
            EXPECT_EQ(sky.colorEnd, info.backdropStart.withAlpha(1)) << index;  // the top
            EXPECT_EQ(sky.color, info.backdropEnd.withAlpha(1)) << index;
            ++checked;
        }
    }
    // Without this, renamed previews would leave the loop with nothing to compare and the test
    // would still pass.
    EXPECT_GT(checked, 0);
}

TEST_F(MenuTest, ArenaPreviewFollowsTheChoice) {
    tap("Button Player1");
    // Takes both ends of the range and two neighbours in the middle.
    for (int arena : {0, 21, 22, 31}) {
        gm().map = arena;
        gm().ResetMenuScreen = true;
        steps(1);
        int count = 0;
        // Here map is the game's own component, not std::map.
        for (map* m : scene().findObjectsOfType<map>(true))
            if (shown(m->gameObject())) {
                ++count;
                EXPECT_EQ(m->MapNum, arena);
            }
        EXPECT_EQ(count, 1) << "arena " << arena;
    }
}

TEST_F(MenuTest, HomeRefusedWhileATransitionIsPendingAndSoundToggles) {
    tap("Button Player1");
    // Set by hand so that the checks below can see Home clear it.
    gm().TwoPlayerSurvival = true;
    tap("Home");
    // The tap ran two frames, but the timer has lost only one count.
    EXPECT_EQ(gm().TransitionTimerHome, 39) << "set to 40, one step counted";
    EXPECT_FALSE(gm().CharCustomize);
    EXPECT_FALSE(gm().TwoPlayerSurvival);
    // The second press comes while the timer is still running, so it is refused and leaves a log
    // line.
    pressTag("home");
    EXPECT_TRUE(engine::Log::contains("Full BUG home"));
    pressTag("Player1");
    EXPECT_FALSE(gm().CharCustomize) << "mode buttons wait for the transition";

    // Found with inactive objects included, because this sign is off while the sound is on. The
    // pointer is kept for both presses.
    GameObject* stop = scene().findAll("SoundStop", true).front();
    pressTag("son");
    EXPECT_EQ(gm().Volume, 0.0f);
    EXPECT_TRUE(stop->activeSelf());
    EXPECT_TRUE(engine::Log::contains("Son = 0"));
    pressTag("son");
    // Switching the sound back on goes to VolumeMax, not to a remembered volume.
    EXPECT_EQ(gm().Volume, gm().VolumeMax);
    EXPECT_FALSE(stop->activeSelf());
}

TEST_F(MenuTest, ConsentAnswersAreStoredAndThePanelSwallowsTapsBehindIt) {
    // The privacy button reopens the panel; it lies over the mode buttons.
    press("PrivacyButton");
    EXPECT_TRUE(engine::Log::contains("Privacy Police"));
    ASSERT_TRUE(shown("Gdp"));
    tap("Gdp");
    // tap aims at the button's own collider, but the panel lies over that spot and takes the
    // touch.
    tap("Button Player2");  // under the panel: not reached
    EXPECT_FALSE(gm().CharCustomize);

    tap("RefuseGDPR");
    // persoAd holds the answer itself, while eu becomes 1 even after a refusal.
    EXPECT_EQ(readInt(keys::persoAd), 0);
    EXPECT_EQ(readInt(keys::eu), 1);
    EXPECT_FALSE(shown("Gdp"));
    // The panel is hidden by now, so a finger could not reach this button; press still runs its
    // action.
    press("AcceptGDPR");
    EXPECT_EQ(readInt(keys::persoAd), 1);
    EXPECT_TRUE(gm().ActiveAd);

    // Answered: the title shows the privacy button from the next step on.
    steps(1);
    EXPECT_TRUE(shown("PrivacyButton"));
}

TEST_F(MenuTest, ATouchOnNothingDoesNothing) {
    // The flag and the log are cleared first, and no frame runs afterwards, so whatever turns up
    // in them comes from this one touch.
    gm().ResetMenuScreen = false;
    engine::Log::clear();
    gm().checkTouch({640, 690, 0});  // the gap above the title's buttons
    EXPECT_FALSE(gm().CharCustomize);
    EXPECT_FALSE(gm().ResetMenuScreen);
    EXPECT_TRUE(engine::Log::lines().empty());
    EXPECT_EQ(menuButtonAt(gm(), {640, 690, 0}), nullptr);
}

TEST(MakeView, BreathesBetweenAboutNinetyAndHundredTenPercentEverySixtySteps) {
    engine::Engine eng;
    GameObject& button = eng.scene().createObject("Button");
    button.transform().setLocalScale({2, 2, 1});
    auto& pulse = button.addComponent<makeview>();
    // The first step takes the current scale as the normal size, so the scale must be set before
    // it. From 2 it derives the limits 2 * 1.1 = 2.2 and 2 / 1.1, about 1.82.
    eng.fixedStep();
    EXPECT_FLOAT_EQ(pulse.normaltaille, 2);
    EXPECT_FLOAT_EQ(pulse.Maxtaille, 2.2f);
    EXPECT_NEAR(pulse.Mintaille, 2 / 1.1f, 1e-5f);
    // Both start outside the range that the pulse can reach, so the first sample replaces them.
    float lowest = 10, highest = 0;
    int turns = 0;
    bool growing = pulse.grow;
    EXPECT_FALSE(growing) << "shrinks first";
    // 240 steps are four cycles of 60 with two turns each, hence 8. The tolerance of 1 covers a
    // turn that falls on either end of the run.
    for (int i = 0; i < 240; ++i) {
        eng.fixedStep();
        const float x = button.transform().localScale().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        if (pulse.grow != growing) {
            growing = pulse.grow;
            ++turns;
        }
    }
    // Dividing by the starting scale of 2 gives a fraction: 1 / 1.1 is about 0.91.
    EXPECT_NEAR(lowest / 2, 0.91f, 0.02f);
    EXPECT_NEAR(highest / 2, 1.1f, 0.02f);
    EXPECT_NEAR(turns, 8, 1) << "two turns per 60-step cycle";

    pulse.newButtonGrwo = true;
    eng.fixedStep();
    // In this mode the height follows the width at half its size plus 0.1, so a width of 2 gives a
    // height of about 1.1.
    EXPECT_NEAR(button.transform().localScale().y, button.transform().localScale().x * 0.5f + 0.1f, 0.02f);
}

}  // namespace
}  // namespace game
