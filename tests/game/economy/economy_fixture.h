#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_runner.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_manager.h"
#include "support/file_store.h"

namespace economy_test {

// An engine with a file-backed settings store and the tween layer, run frame by frame as a
// headless game runs.
class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() {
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

    engine::Engine eng;
    engine::TweenRunner tweens;
    // A file-backed store, so "saved at once" can be checked.
    game_test::FileStore file_{"flailfall-economy-"};
};

}  // namespace economy_test
