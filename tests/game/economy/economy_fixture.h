#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_runner.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_manager.h"

namespace economy_test {

// An engine with a file-backed settings store and the tween layer, run frame by frame as a
// headless game runs.
class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() {
        // A file-backed store, so "saved at once" can be checked.
        dir_ = std::filesystem::temp_directory_path() /
               ("flailfall-economy-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        store_.open(engine::SettingsStore::fileIn(dir_));
        previous_ = engine::SettingsStore::install(&store_);
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Engine::resetTime();
        engine::Log::clear();
        game::CoinManager::coin = 0;
        game::BadLogic::reset();
        eng.addSystem(tweens);
    }
    ~EconomyTest() override {
        eng.removeSystem(tweens);
        engine::Time::setTimeScale(1);
        engine::SettingsStore::install(previous_);
        store_.close();
        std::filesystem::remove_all(dir_);
    }
    engine::Scene& scene() { return eng.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.headlessFrame();
    }
    // Frames until `s` seconds of real time have passed (a paused game's frames are shorter).
    void seconds(float s) {
        const double until = engine::Time::realtimeSinceStartup() + s - 1e-6;
        while (engine::Time::realtimeSinceStartup() < until) eng.headlessFrame();
    }

    std::filesystem::path dir_;
    engine::SettingsStore store_;
    engine::SettingsStore* previous_ = nullptr;
    engine::Engine eng;
    engine::TweenRunner tweens;
};

}  // namespace economy_test
