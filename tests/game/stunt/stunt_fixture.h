#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_runner.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_manager.h"
#include "game/scenes/scene_registry.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/player_movement.h"
#include "game/stunt/vehicles_manager.h"
#include "game/stunt/vehicles_movement.h"
#include "support/file_store.h"

namespace stunt_test {

// The stunt scene "TEST" as the game builds it, on a file-backed settings store, run frame by
// frame as a headless run does. Input goes through the input system's injection path.
class StuntTest : public ::testing::Test {
protected:
    StuntTest() {
        engine::Physics2D::resetSettings();
        engine::Engine::resetTime();
        engine::Log::clear();
        game::CoinManager::coin = 0;
        game::BadLogic::reset();
        eng.addSystem(input);
        eng.addSystem(tweens);
        game::registerGameScenes(eng.scenes());
    }
    ~StuntTest() override {
        eng.removeSystem(tweens);
        eng.removeSystem(input);
        engine::Time::setTimeScale(1);
        engine::Physics2D::resetSettings();
    }

    // Loads the scene; `vehicle` >= 0 seats the rider on that vehicle, as the vehicle choice does.
    void load(int level = 0, int vehicle = -1) {
        game::BadLogic::nameMap = level;
        eng.scenes().loadImmediately(eng.scene(), "TEST");
        frames(2);
        if (vehicle >= 0 && game::VehiclesManager::Instance)
            game::VehiclesManager::Instance->ChangeVehicle(game::VehiclesManager::kNames[vehicle]);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.headlessFrame();
    }
    void key(const char* name, bool down) { input.injectKey(name, down); }
    // Holds Space for `held` frames and releases it: the launch bar's keyboard path.
    void launch(int held) {
        key("Space", true);
        frames(held);
        key("Space", false);
        frames(1);
    }
    // Frames until the run stops (end screen or retry), at most `limit`; true when it stopped.
    bool runUntilEnd(int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (!game::BadLogic::playing) return true;
        }
        return false;
    }
    game::PlayerControlManager& control() { return *game::PlayerControlManager::Instance; }
    game::PlayerMovement& rider() { return *control().playerMovement; }

    engine::Engine eng;
    engine::InputSystem input;
    engine::PhysicsWorld world{eng};
    engine::TweenRunner tweens;
    game_test::FileStore file_{"flailfall-stunt-"};
};

}  // namespace stunt_test
