#pragma once
// The real fight scene with one weapon on both fighters, two players on one device and nobody
// steering: tests flick a fighter's stick through the input system, as the keyboard, a pad or
// the automation interface would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "game/core/canvas_game_play.h"
#include "game/core/game_manager.h"
#include "game/core/weapon_choose.h"
#include "game/scenes/scene_registry.h"

namespace game {

class DuelWeaponTest : public ::testing::Test {
protected:
    DuelWeaponTest() : previous_(engine::SettingsStore::install(&store_)) {
        engine::Physics2D::resetSettings();
        engine::Camera::setScreen(1280, 720);
        eng_.addSystem(input_);
        registerGameScenes(eng_.scenes());
    }
    ~DuelWeaponTest() override {
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
        CanvasGamePlay::instance.reset();
        engine::SettingsStore::install(previous_);
        engine::Physics2D::resetSettings();
    }

    // Beach: open sand with a floating plank between the fighters.
    static constexpr int kBeach = 6;
    static constexpr int kCountdownCap = 400;

    // Loads the fight with `weapon` on both sides (or `red` on the second) and runs until the
    // fighters are released.
    void start(int weapon, int red = 0, int map = kBeach) {
        engine::Random::setSeed(11);
        eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
        Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
        gm.OnePlayer = false;
        gm.weaponB = weapon;
        gm.weaponR = red != 0 ? red : weapon;
        gm.HealthBar = false;
        gm.map = map;
        step();
        engine::GameObject* head = scene().find("Tete (3)");
        ASSERT_NE(head, nullptr);
        for (int i = 0; i < kCountdownCap && head->getComponent<engine::Rigidbody2D>()->constraints() != 0; ++i) step();
        ASSERT_EQ(head->getComponent<engine::Rigidbody2D>()->constraints(), 0);
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) eng_.headlessFrame();
    }
    // Push beyond the arming length for three steps, then lift the finger; returns after the step
    // in which the weapon sees the lifted stick (the joystick reads its input once per frame).
    void flick(engine::Vec2 aim, bool red = false) {
        const auto side = red ? engine::StickSide::Right : engine::StickSide::Left;
        for (int i = 0; i < 3; ++i) {
            input_.injectStick(side, aim * 0.9f);
            step();
        }
        input_.releaseStick(side);
        step(2);
    }
    void hold(engine::Vec2 aim, bool red = false) {
        input_.injectStick(red ? engine::StickSide::Right : engine::StickSide::Left, aim);
    }

    engine::Scene& scene() { return eng_.scene(); }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = scene().find(path);
        if (!o) ADD_FAILURE() << "no active " << path;
        return *o;
    }
    template <class T>
    T& on(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) ADD_FAILURE() << path << " carries no " << T::kTypeName;
        return *c;
    }
    weaponChoose& assignment() { return *scene().findObjectOfType<weaponChoose>(true); }
    engine::Vec2 at(const std::string& path) { return object(path).transform().position().xy(); }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    engine::InputSystem input_;
};

}  // namespace game
