#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_runner.h"
#include "game/core/game_manager.h"
#include "game/economy/saved_keys.h"
#include "game/fighter/barre.h"
#include "game/scenes/scene_registry.h"
#include "game/survival/survival_run.h"
#include "game/survival/survival_spawner.h"
#include "game/survival/survivor_map_generation.h"
#include "support/file_store.h"

namespace survival_test {

using engine::GameObject;

// The survival scene as the game starts it ("survival", the fight scene in survival), with a
// file-backed store, touch input and the tween layer, run frame by frame as a headless run does.
class SurvivalScene : public ::testing::Test {
protected:
    SurvivalScene() {
        engine::Time::setTimeScale(1);
        engine::Engine::resetTime();
        engine::Log::clear();
        engine::Random::setSeed(11);
        eng.addSystem(input);
        eng.addSystem(tweens);
        game::registerGameScenes(eng.scenes());
    }
    ~SurvivalScene() override {
        eng.scene().clearAll();
        game::Skirmish::GameManager::instance.reset();
        eng.removeSystem(tweens);
        eng.removeSystem(input);
        engine::Time::setTimeScale(1);
    }

    // Loads the run; `twoPlayers` as the title menu's second player sets it.
    void start(bool twoPlayers = false) {
        eng.scenes().loadImmediately(eng.scene(), "survival");
        if (twoPlayers) {
            game::Skirmish::GameManager::instance->TwoPlayerSurvival = true;
            game::Skirmish::GameManager::instance->OnePlayer = false;
        }
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.headlessFrame();
    }
    // Frames until `s` seconds of real time have passed (a video pauses the game).
    void seconds(float s) {
        const double until = engine::Time::realtimeSinceStartup() + s - 1e-6;
        while (engine::Time::realtimeSinceStartup() < until) eng.headlessFrame();
    }
    engine::Scene& scene() { return eng.scene(); }
    game::SurvivorMapGeneration& course() { return *scene().findObjectOfType<game::SurvivorMapGeneration>(true); }
    GameObject& arena() { return *course().gameObject().parent(); }
    std::vector<GameObject*> pieces(const char* templateName) {
        std::vector<GameObject*> out;
        for (GameObject* c : arena().children())
            if (c->name() == templateName) out.push_back(c);
        return out;
    }
    game::barre& bar(const char* name = game::SurvivalRun::kFirstBar) { return *game::SurvivalRun::bar(scene(), name); }
    // A finger put down on the centre of an object's collider and lifted, through the input layer.
    void tap(const char* name) {
        GameObject* o = scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        const engine::Vec2 at = o->getComponent<engine::Collider2D>()->bounds().center();
        const engine::Vec2 screen = engine::Camera::main()->worldToScreenPoint(at);
        input.injectTouch(3, engine::TouchPhase::Began, screen);
        frames(1);
        input.injectTouch(3, engine::TouchPhase::Ended, screen);
        frames(1);
    }
    bool shown(const char* name) {
        GameObject* o = scene().find(name);
        return o && o->activeInHierarchy();
    }

    engine::Engine eng;
    engine::InputSystem input;
    engine::PhysicsWorld world{eng};
    engine::TweenRunner tweens;
    game_test::FileStore file_{"flailfall-survival-"};
};

}  // namespace survival_test
