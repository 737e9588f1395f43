// The real fight scene with a chosen weapon on both sides and nobody steering the second fighter:
// the first fighter's stick is held, flicked or let go through the joystick it reads.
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
#include "game/fighter/joystick_left.h"
#include "game/scenes/scene_registry.h"

namespace game {

class DuelWeaponTest : public ::testing::Test {
protected:
    DuelWeaponTest() : previous_(engine::SettingsStore::install(&store_)) {
        engine::Physics2D::resetSettings();
        engine::Camera::setScreen(1280, 720);
        engine::ClipLibrary clips;
        for (const char* name : {"whoosh", "explosion", "shot", "bigShot", "rocket", "bowDraw", "dash", "laserBounce"})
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

    // A fresh fight on the open beach, both fighters holding weapon `id`, no health bars.
    void load(int id, std::uint64_t seed = 11) {
        engine::Random::setSeed(seed);
        eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
        Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
        gm.OnePlayer = false;
        gm.weaponB = id;
        gm.weaponR = id;
        gm.HealthBar = false;
        gm.map = 6;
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
