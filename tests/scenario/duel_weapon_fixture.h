// The real fight scene with a chosen weapon on both sides and nobody steering the second fighter:
// either fighter's stick is held, flicked or let go through the joystick it reads, or through the
// input system as the keyboard, a pad or the automation interface would.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_device.h"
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
#include "game/fighter/joystick_left.h"
#include "game/scenes/scene_registry.h"

namespace game {

class DuelWeaponTest : public ::testing::Test {
protected:
    DuelWeaponTest() : previous_(engine::SettingsStore::install(&store_)) {
        // The engine's clock outlives fixtures: each starts from zero, as it does in a process of its own.
        engine::Engine::resetTime();
        engine::Physics2D::resetSettings();
        engine::Camera::setScreen(1280, 720);
        engine::ClipLibrary clips;
        for (const char* name : {"whoosh", "explosion", "shot", "bigShot", "rocket", "bowDraw", "dash", "laserBounce",
                                 "splash", "guitarRiff", "guitarStrum", "guitarNotes", "shield", "shockwave", "hammerHit"})
            clips.add(engine::AudioClip(name, std::vector<float>(441, 0.2f)));
        auto device = std::make_unique<engine::NullAudioDevice>();
        sound_ = device.get();
        audio_ = std::make_unique<engine::Audio>(std::move(device), std::move(clips));
        audio_->makeCurrent();
        eng_.addSystem(*audio_);
        eng_.addSystem(input_);
        registerGameScenes(eng_.scenes());
    }
    ~DuelWeaponTest() override {
        eng_.scene().clearAll();
        eng_.removeSystem(*audio_);
        Skirmish::GameManager::instance.reset();
        CanvasGamePlay::instance.reset();
        engine::SettingsStore::install(previous_);
        engine::Physics2D::resetSettings();
    }

    // Beach: open sand with a floating plank between the fighters.
    static constexpr int kBeach = 6;

    // A fresh fight, both fighters holding weapon `id` (or the second `red`), no health bars.
    void load(int id, std::uint64_t seed = 11, int red = 0, int map = kBeach) {
        engine::Random::setSeed(seed);
        eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
        Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
        gm.OnePlayer = false;
        gm.weaponB = id;
        gm.weaponR = red != 0 ? red : id;
        gm.HealthBar = false;
        gm.map = map;
        stick_ = scene().findObjectOfType<LeftJoystick>(true);
        ASSERT_NE(stick_, nullptr);
    }

    engine::Scene& scene() { return eng_.scene(); }
    template <class T>
    T* on(const std::string& name) {
        const auto found = scene().findAll(name, true);
        return found.empty() ? nullptr : found.front()->getComponent<T>();
    }

    // One frame with the first fighter's stick at `aim` (touched), or lifted at zero.
    void frame(engine::Vec2 aim, bool touching) {
        stick_->inputVector = {aim, 0};
        stick_->IsTouching = touching;
        eng_.headlessFrame();
    }
    void hold(engine::Vec2 aim, int steps) {
        for (int i = 0; i < steps; ++i) frame(aim, true);
    }
    void idle(int steps) {
        for (int i = 0; i < steps; ++i) frame({}, false);
    }
    // Until the countdown lets the fighters go (their heads are held still until then).
    void untilReleased() {
        idle(1);  // the set-up freezes them in the first frame
        engine::GameObject* head = scene().find("Tete");
        ASSERT_NE(head, nullptr);
        auto* body = head->getComponent<engine::Rigidbody2D>();
        for (int i = 0; i < 400 && body->constraints() != 0; ++i) idle(1);
        ASSERT_EQ(body->constraints(), 0);
    }
    // Push out for a few steps and lift the finger: the ability fires on the lift.
    void flick(engine::Vec2 aim) {
        hold(aim, 3);
        frame({}, false);
    }

    // The fight with `weapon` on both sides (or `red` on the second), run until the fighters are
    // released.
    void start(int weapon, int red = 0, int map = kBeach) {
        load(weapon, 11, red, map);
        untilReleased();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) eng_.headlessFrame();
    }
    // Through the input system: push beyond the arming length for three steps, then lift the
    // finger; returns after the step in which the weapon sees the lifted stick (the joystick reads
    // its input once per frame).
    void flickStick(engine::Vec2 aim, bool red = false) {
        const auto side = red ? engine::StickSide::Right : engine::StickSide::Left;
        for (int i = 0; i < 3; ++i) {
            input_.injectStick(side, aim * 0.9f);
            step();
        }
        input_.releaseStick(side);
        step(2);
    }

    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = scene().find(path);
        if (!o) ADD_FAILURE() << "no active " << path;
        return *o;
    }
    // The component on an active object that must carry it.
    template <class T>
    T& component(const std::string& path) {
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
    std::unique_ptr<engine::Audio> audio_;
    engine::NullAudioDevice* sound_ = nullptr;
    LeftJoystick* stick_ = nullptr;
};

}  // namespace game
