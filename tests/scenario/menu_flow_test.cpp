// A player's way through the menus, headless and in-process: the title, the option screen, a few
// changes to both fighters and the arena, "Go", and the duel those settings build.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "game/core/canvas_game_play.h"
#include "game/core/game_begin.h"
#include "game/core/game_manager.h"
#include "game/fighter/skin_palette.h"
#include "game/prefabs/accessory_prefabs.h"
#include "game/scenes/duel_scene.h"
#include "game/menu/returning_player.h"
#include "game/scenes/scene_registry.h"
#include "game/fighter/barre.h"
#include "game/survival/survival_run.h"
#include "game/survival/survival_spawner.h"
#include "game/survival/survivor_map_generation.h"
#include "game/weapons/skin_bleu.h"
#include "game/weapons/skin_rouge.h"
#include "platform/device.h"

namespace game {
namespace {

using engine::GameObject;
using Skirmish::GameManager;

// Runs the real menu and duel scenes on an engine owned by the fixture, with no window. Each test
// starts on the title screen after two frames, then alternates taps with counted frames and reads
// the game manager and the scene directly.
class MenuFlow : public ::testing::Test {
protected:
    MenuFlow() {
        // The test's own settings store goes in before any scene is built, so the menu reads and
        // writes that one. The store it replaces is kept for the destructor to put back.
        previous_ = engine::SettingsStore::install(&store_);
        platform::Device::setLanguageOverride("English");
        engine::Camera::setScreen(1280, 720);
        engine::Random::setSeed(11);
        eng_.addSystem(input_);
        registerGameScenes(eng_.scenes());
        // The fighters wear their accessories: the duel scene's builder followed by the accessory
        // call, unless the scene already makes it.
        eng_.scenes().registerScene("duel 1", [](engine::Scene& s) {
            buildDuelScene(s);
            // The check keeps accessories from being added twice when the scene's builder has
            // already made them.
            if (s.findObjectsOfType<SkinBleu>(true).empty()) {
                engine::Scene::BuildScope scope(s);
                for (const auto& [name, second] : {std::pair{"Perso", false}, {"Perso 2", true}})
                    if (GameObject* f = s.find(name)) addFighterAccessories(*f, second);
            }
        });
        menu_test::seedReturningPlayer("2026-03-10T09:00:00");  // no daily panel over the title
        eng_.scenes().loadImmediately(eng_.scene(), "Menu");
        steps(2);
    }
    ~MenuFlow() override {
        // These objects and settings are global and would otherwise carry over into the next test.
        // The scene is cleared first and the old settings store comes back last, so anything
        // written during the clearing still goes to the test's store.
        eng_.scene().clearAll();
        GameManager::instance.reset();
        GameManager::checkTouchHandler = nullptr;
        platform::Device::setLanguageOverride("");
        platform::Clock::unpin();
        engine::SettingsStore::install(previous_);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) eng_.headlessFrame();
    }
    // Taps the centre of an active object's collider (the way `tap` does from the command line).
    void tap(const char* name, bool byTag = false) {
        // The press and the release each get a frame of their own, so a tap costs two frames;
        // counts of steps after a tap start from there. A missing object fails inside this helper
        // and returns from it, but does not end the calling test.
        GameObject* o = byTag ? eng_.scene().findWithTag(name) : eng_.scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto b = o->getComponent<engine::Collider2D>()->bounds();
        const engine::Vec2 at = engine::Camera::main()->worldToScreenPoint((b.min + b.max) * 0.5f);
        input_.injectTouch(9, engine::TouchPhase::Began, at);
        steps(1);
        input_.injectTouch(9, engine::TouchPhase::Ended, at);
        steps(1);
    }
    // An int as second argument picks this overload, while true or false picks the one above. It
    // takes two frames for each repeat.
    void tap(const char* name, int times) {
        for (int i = 0; i < times; ++i) tap(name);
    }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_ = nullptr;
    engine::Engine eng_;
    engine::InputSystem input_;
    // The world holds on to the engine it is given, so it is declared after it: members are built
    // in order and destroyed in reverse.
    engine::PhysicsWorld world_{eng_};
};

TEST_F(MenuFlow, TitleToOptionScreenToGoLandsInTheDuelWithTheChosenSettings) {
    tap("Player1", true);
    GameManager& gm = *GameManager::instance;
    ASSERT_TRUE(gm.CharCustomize);
    // The expected skins are worked out before the taps change the current ones. Adding the count
    // before taking 1 keeps the step back from going negative: skin 0 wraps to the last one.
    const int blueSkin = (gm.player1Skin + 2) % kSkinColorCount;
    const int redSkin = (gm.player2Skin + kSkinColorCount - 1) % kSkinColorCount;

    tap("WeaponBlue+", 2);  // Hammer
    tap("WeaponRed+", 1);   // Sword
    tap("skinB+", 2);
    tap("skinY-", 1);
    tap("accessB+", 3);
    tap("accessR+", 2);
    tap("map+", 2);  // 21 "Random" -> 23
    tap("Outline Bleu");
    tap("Coeur1");
    tap("AiLevel", 2);
    steps(12);
    EXPECT_EQ(gm.weaponB, 2);
    EXPECT_EQ(gm.weaponR, 1);
    EXPECT_EQ(gm.player1Skin, blueSkin);
    EXPECT_EQ(gm.player2Skin, redSkin);
    EXPECT_EQ(gm.AccesorieB, 3);
    EXPECT_EQ(gm.AccesorieR, 2);
    EXPECT_EQ(gm.map, 23);
    EXPECT_TRUE(gm.Outline1);
    EXPECT_TRUE(gm.HealthBar);
    EXPECT_EQ(gm.AiLevel, 3);

    tap("Go");
    ASSERT_FALSE(gm.CharCustomize) << "a free accessory on both sides";
    // Together with the two frames of the tap, this pins the moment of the change: the menu is
    // still there after 37 steps and the duel has replaced it two steps later.
    steps(37);
    EXPECT_EQ(eng_.scenes().activeSceneName(), "Menu");
    steps(2);
    ASSERT_EQ(eng_.scenes().activeSceneName(), "duel 1");
    steps(2);

    engine::Scene& s = eng_.scene();
    // The reference taken in the menu is used again below, so this first makes sure that the same
    // manager is still the current one.
    ASSERT_EQ(GameManager::instance.get(), &gm) << "the controller carries the settings over";
    EXPECT_EQ(gm.skinColor, skinPalette(blueSkin));
    EXPECT_EQ(gm.skinColor2, skinPalette(redSkin));
    EXPECT_TRUE(gm.OnePlayer);
    EXPECT_FALSE(gm.Survival);
    EXPECT_EQ(gm.AiLevel, 3);

    // Weapons: the hammer's two parts in blue hands, the sword in red ones.
    for (const char* on : {"Marteau1", "Marteau11", "Sword2"}) {
        GameObject* w = s.find(on);
        ASSERT_NE(w, nullptr) << on;
        EXPECT_TRUE(w->activeInHierarchy()) << on;
    }
    EXPECT_EQ(s.find("Sword1"), nullptr);

    // Arena and health bars.
    auto* begin = s.findObjectOfType<GameBegin>();
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->RandomMap, 23);
    EXPECT_NE(begin->arena(), nullptr);
    EXPECT_TRUE(gm.HealthBar);

    // Accessories: the picks survive the fight transition; each fighter wears exactly that one.
    EXPECT_EQ(gm.AccesorieB, 3);
    EXPECT_EQ(gm.AccesorieR, 2);
    // The generic parameter accepts the marker lists of both fighters. Inactive markers are in the
    // list as well, so only active ones are counted; there must be exactly one, and it must carry
    // the chosen number.
    auto worn = [&](auto markers, int expected) {
        int count = 0;
        for (auto* m : markers)
            if (m->gameObject().activeInHierarchy()) {
                ++count;
                EXPECT_EQ(m->num, expected);
            }
        EXPECT_EQ(count, 1);
    };
    worn(s.findObjectsOfType<SkinBleu>(true), gm.AccesorieB);
    worn(s.findObjectsOfType<SkinRouge>(true), gm.AccesorieR);
}

TEST_F(MenuFlow, SurvivalEntryAndTheWayHome) {
    tap("Fight");
    GameManager& gm = *GameManager::instance;
    ASSERT_TRUE(gm.Survival);
    tap("map+");
    // The tap on the arrow must leave the number where it was.
    EXPECT_EQ(gm.map, 21) << "the survival course is fixed";
    tap("Home");
    EXPECT_FALSE(gm.Survival);
    // Forty steps is longer than the 39 that Go needs to reach the duel, so a battle started by
    // mistake would show up here.
    steps(40);
    EXPECT_EQ(eng_.scenes().activeSceneName(), "Menu");
    EXPECT_FALSE(gm.ladderBattle) << "home never starts a battle";
}

TEST_F(MenuFlow, SurvivalEntryGoesOnTheCourseAndItsEndScreenLeadsHome) {
    tap("Fight");
    tap("Go");
    steps(45);
    ASSERT_EQ(eng_.scenes().activeSceneName(), "duel 1");
    engine::Scene& s = eng_.scene();
    auto* begin = s.findObjectOfType<GameBegin>();
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->RandomMap, -1);
    EXPECT_NE(s.findObjectOfType<SurvivorMapGeneration>(), nullptr);
    EXPECT_NE(s.findObjectOfType<SurvivalSpawner>(), nullptr);
    // Hidden objects are searched too, so this proves the round screen was never built, and not
    // just that it is switched off.
    EXPECT_EQ(s.findObjectOfType<CanvasGamePlay>(true), nullptr) << "no duel round screen in a run";
    barre* bar = SurvivalRun::bar(s, SurvivalRun::kFirstBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->SurvivalModeOff);
    // Emptying the first bar by hand ends the run without a fight. The step after it lets the end
    // screen come up, so that its home button can be tapped.
    bar->Hp = 0;
    steps(1);
    tap(SurvivalRun::kHome);
    steps(2);
    // Home leads back to the first scene in the build order, with the survival flag cleared on the
    // manager.
    EXPECT_EQ(eng_.scenes().activeSceneBuildIndex(), 0);
    EXPECT_FALSE(GameManager::instance->Survival);
}

}  // namespace
}  // namespace game
