/*
 * Loads the registered duel and menu scenes headlessly and checks which objects they hold and
 * which scene they lead to. Each test installs a local settings store and puts the previous one
 * back last; the inner block destroys the engine while the local store still exists. The
 * GameManager instance is static and shared by both tests, so each empties the handle before its
 * engine goes away. Transitions are started by writing the manager's timer fields, then running
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "game/core/game_manager.h"
#include "game/fighter/duel_camera.h"
#include "game/fighter/joystick_dual_controller.h"
#include "game/fighter/joystick_left.h"
#include "game/fighter/joystick_right.h"
#include "game/menu/daily_manager.h"
#include "game/scenes/scene_registry.h"

namespace game {
namespace {

TEST(DuelScene, StartsAloneWithEverythingTheDuelLooksUp) {
    engine::SettingsStore store;
    auto* previous = engine::SettingsStore::install(&store);
    {
        engine::Engine eng;
        engine::InputSystem input;
        eng.addSystem(input);
        engine::PhysicsWorld world(eng);
        registerGameScenes(eng.scenes());
        EXPECT_EQ(eng.scenes().buildIndexOf("Menu"), 0);
        EXPECT_EQ(eng.scenes().buildIndexOf("Menu 1"), 1);
        EXPECT_EQ(eng.scenes().buildIndexOf("duel 1"), 2);
        // The menu is not loaded first, so whatever the checks below find has to come from loading
        // the duel itself.
        eng.scenes().loadImmediately(eng.scene(), "duel 1");
        for (int i = 0; i < 10; ++i) eng.headlessFrame();

        // Used again after the reload further down, so those checks rely on the engine refilling
        // this same Scene object.
        engine::Scene& s = eng.scene();
        ASSERT_TRUE(Skirmish::GameManager::instance);
        EXPECT_NE(s.find("GameManager"), nullptr);
        EXPECT_NE(s.findWithTag("sol"), nullptr);
        EXPECT_NE(s.find("Perso"), nullptr);
        EXPECT_NE(s.find("Perso 2"), nullptr);
        EXPECT_NE(s.find("SoundEffect"), nullptr);
        EXPECT_EQ(engine::Camera::main(), s.find("Main Camera")->getComponent<engine::Camera>());
        auto* follow = s.find("Main Camera")->getComponent<cameraDualJoystick>();
        ASSERT_NE(follow, nullptr);
        EXPECT_TRUE(follow->Joueur);
        EXPECT_TRUE(follow->Joueur2);
        EXPECT_EQ(s.findObjectsOfType<LeftJoystick>(true).size(), 1u);
        EXPECT_EQ(s.findObjectsOfType<RightJoystick>(true).size(), 1u);
        auto* controller = s.findObjectOfType<DualJoystickTouchContoller>();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->leftJoystick);
        EXPECT_TRUE(controller->rightJoystick);

        // A fight transition from the duel reloads it with the same controller.
        Skirmish::GameManager* gm = Skirmish::GameManager::instance.get();
        // A nonzero score makes the reload visible: it must be back at 0 afterwards, while the
        // manager's address stays the same.
        gm->GaucheVictory = 1;
        gm->TransitionTimerFight = 2;
        eng.headlessFrame();
        eng.headlessFrame();
        EXPECT_EQ(Skirmish::GameManager::instance.get(), gm);
        // The reloaded scene must not leave a second manager beside the surviving one.
        EXPECT_EQ(s.findAll("GameManager").size(), 1u);
        EXPECT_EQ(gm->GaucheVictory, 0);
        eng.scene().clearAll();
        Skirmish::GameManager::instance.reset();
    }
    engine::SettingsStore::install(previous);
}

TEST(MenuScene, CreatesTheControllerHomeStaysHomeAndTheVersusScreenLeadsToTheFight) {
    engine::SettingsStore store;
    auto* previous = engine::SettingsStore::install(&store);
    {
        engine::Engine eng;
        registerGameScenes(eng.scenes());
        eng.scenes().loadImmediately(eng.scene(), "Menu");
        // Today's reward opens over the menu and freezes it until closed.
        for (int i = 0; i < 20; ++i) eng.headlessFrame();
        // The && keeps a missing instance from being dereferenced; the assertion is fatal because
        // the next line uses it.
        ASSERT_TRUE(DailyManager::Instance && DailyManager::Instance->panelOpen());
        DailyManager::Instance->clickBackDaily();
        eng.headlessFrame();
        ASSERT_TRUE(Skirmish::GameManager::instance);
        // The option screen's home leads back to the menu, never into a battle.
        Skirmish::GameManager::instance->TransitionTimerHome = 2;
        eng.headlessFrame();
        EXPECT_EQ(eng.scenes().activeSceneName(), "Menu");
        // A late transition would show up during these extra frames, so the menu is checked again
        // after them.
        for (int i = 0; i < 400; ++i) eng.headlessFrame();
        EXPECT_EQ(eng.scenes().activeSceneName(), "Menu");
        EXPECT_FALSE(Skirmish::GameManager::instance->ladderBattle);
        eng.scenes().loadScene("Menu 1");
        eng.headlessFrame();
        // The opponent search lasts 4 to 5.5 s.
        for (int i = 0; i < 600 && eng.scenes().activeSceneName() == "Menu 1"; ++i) eng.headlessFrame();
        // The loop above stops as soon as the scene changes, and its 600-frame limit turns a
        // search that never ends into a failure here instead of a hang.
        EXPECT_EQ(eng.scenes().activeSceneName(), "duel 1");
        EXPECT_EQ(eng.scene().findAll("GameManager").size(), 1u);
        // False on the menu above and true here, so the flag was raised on the way through the
        // versus screen.
        EXPECT_TRUE(Skirmish::GameManager::instance->ladderBattle);
        eng.scene().clearAll();
        Skirmish::GameManager::instance.reset();
    }
    engine::SettingsStore::install(previous);
}

}  // namespace
}  // namespace game
