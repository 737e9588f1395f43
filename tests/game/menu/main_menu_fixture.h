#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/tap_target.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_manager.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_manager.h"
#include "game/economy/saved_keys.h"
#include "game/menu/daily_manager.h"
#include "game/menu/start_manager.h"
#include "game/scenes/scene_registry.h"
#include "game/services/cas_manager.h"
#include "platform/ads/house_ads.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "support/file_store.h"

namespace menu_test {

// The game's menu scene in-process, headless, launched on a local date of the test's choosing,
// with a file-backed store, touches through the event system, keys and the house ads.
class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest() {
        platform::Device::setLanguageOverride("English");
        engine::Camera::setScreen(1280, 720);
        engine::Random::setSeed(5);
        engine::Log::clear();
        eng_.addSystem(input_);
        eng_.addSystem(events_);
        eng_.addSystem(tweens_);
        game::registerGameScenes(eng_.scenes());
    }
    ~MainMenuTest() override {
        endRun();
        eng_.removeSystem(tweens_);
        platform::Clock::unpin();
        platform::Device::setLanguageOverride("");
    }

    // What a quit leaves behind before the next start of the program.
    void endRun() {
        eng_.scene().clearAll();
        game::Skirmish::GameManager::instance.reset();
        game::Skirmish::GameManager::checkTouchHandler = nullptr;
        game::CoinManager::coin = 0;
        game::BadLogic::reset();
        engine::Time::setTimeScale(1);
    }
    // A start of the program on that local date and time; the menu is its first screen.
    void launch(const char* now) {
        endRun();
        engine::Engine::resetTime();
        platform::Clock::startAt(*platform::Clock::parseLocal(now));
        eng_.scenes().loadImmediately(eng_.scene(), "Menu");
        frames(1);
        if (auto* cas = game::CASManager::Instance)
            if (auto* house = static_cast<platform::HouseAds*>(cas->manager())) house->screen()->videoSeconds = 1;
    }
    // An empty store, as on a new install.
    void freshStore() {
        file_.wipe();
    }
    // Back to the menu from another screen of the same run.
    void returnToMenu() {
        eng_.scenes().loadScene("Menu");
        frames(2);  // loaded at the end of the first, started in the second
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) eng_.headlessFrame();
    }
    // Frames until `s` seconds of real time have passed.
    void seconds(double s) {
        const double until = engine::Time::realtimeSinceStartup() + s - 1e-6;
        while (engine::Time::realtimeSinceStartup() < until) eng_.headlessFrame();
    }
    double realtime() const { return engine::Time::realtimeSinceStartup(); }

    // As --input's tap: a finger on the centre of the first active object of that name.
    void tap(const char* name) {
        const auto at = app::findTapTarget(eng_.scene(), name, "");
        ASSERT_TRUE(at) << name;
        input_.injectTouch(9, engine::TouchPhase::Began, *at);
        frames(1);
        input_.injectTouch(9, engine::TouchPhase::Ended, *at);
        frames(1);
    }
    void press(const char* key) {
        input_.injectKey(key, true);
        frames(1);
        input_.injectKey(key, false);
        frames(1);
    }
    // A rewarded video watched to its end and closed.
    void watchVideo() {
        seconds(1.3);
        tap("AdClose");
        frames(2);
    }

    // By name, or by path from the root when it holds a "/".
    engine::GameObject* object(const char* name) {
        if (std::string_view(name).find('/') != std::string_view::npos) return eng_.scene().find(name);
        const auto all = eng_.scene().findAll(name, true);
        return all.empty() ? nullptr : all.front();
    }
    bool shown(const char* name) {
        const engine::GameObject* o = object(name);
        return o && o->activeInHierarchy();
    }
    std::string text(const char* name) {
        const engine::GameObject* o = object(name);
        const auto* t = o ? o->getComponent<engine::UiText>() : nullptr;
        return t ? t->text : "<none>";
    }

    game::StartManager& hub() const { return *game::StartManager::Instance; }
    game::DailyManager& daily() const { return *game::DailyManager::Instance; }
    // The daily panel opens a quarter second after the menu and has grown in 0.32 s later.
    void waitForDaily() {
        seconds(0.7);
        ASSERT_TRUE(daily().panelOpen());
    }
    // Today's reward already claimed and the daily track at `count`, counted on `date`.
    void returningPlayer(int count, int day, int month, int year, bool claimed) {
        using namespace game;
        write(keys::firstTime, 1);
        write(keys::dayCount, count);
        write(keys::dayLate, day);
        write(keys::monthLate, month);
        write(keys::yearLate, year);
        write(dailyDayKey("DAY " + std::to_string(count)), claimed ? 1 : 0);
        saveSettings();
    }

    engine::Engine eng_;
    engine::InputSystem input_;
    engine::EventSystem events_;
    engine::TweenRunner tweens_;
    engine::PhysicsWorld world_{eng_};
    game_test::FileStore file_{"flailfall-hub-"};
};

}  // namespace menu_test
