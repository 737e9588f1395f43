/*
 * Sets up the small engine that the UI tests share: a fixed screen, one canvas, and the input,
 * event and tween systems registered with the engine. Time scale, time step and screen size are
 * static, so SetUp sets them again for each test in case an earlier one changed them. Tests create
 * elements with image() and play input with touch().
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

// A 1280 x 720 screen with a canvas, input and the event system in the engine's frame.
struct UiTest : ::testing::Test {
    void SetUp() override {
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Engine::resetTime();
        engine::Camera::setScreen(1280, 720);
        eng.addSystem(input);
        eng.addSystem(events);
        eng.addSystem(tweens);
        canvas = &eng.scene().createObject("Canvas").addComponent<engine::Canvas>();
    }
    void TearDown() override { engine::Camera::setScreen(1280, 720); }

    // An image element under `parent` (the canvas by default), pinned at the canvas centre.
    engine::UiImage& image(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                           engine::GameObject* parent = nullptr) {
        auto& o = eng.scene().createObject(name, parent ? parent : &canvas->gameObject());
        // The anchor is the parent's middle, so the position is an offset from there.
        o.addComponent<engine::UiRect>().place({0.5f, 0.5f}, position, size);
        return o.addComponent<engine::UiImage>();
    }
    // Each call runs one frame, so successive phases of a finger are seen in separate frames.
    // Simultaneous fingers need injectTouch directly.
    void touch(int id, engine::TouchPhase phase, float x, float y) {
        engine::Input::injectTouch(id, phase, x, y);
        eng.headlessFrame();
    }

    engine::Engine eng;
    engine::InputSystem input;
    engine::EventSystem events;
    engine::TweenRunner tweens;
    engine::Canvas* canvas = nullptr;
};
