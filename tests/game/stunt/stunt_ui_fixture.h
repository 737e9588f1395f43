#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_rect.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_manager.h"
#include "game/scenes/scene_registry.h"
#include "game/services/cas_manager.h"
#include "platform/ads/house_ads.h"
#include "support/file_store.h"

namespace stunt_test {

// The game's scenes as a headless run drives them: input and the interface's event system in
// the frame, physics, tweens, and a settings store kept in a file, so that a restart (the store
// closed and opened again, the balance read back) sees only what was saved. Touches, wheel turns
// and keys go through the input system's real paths.
class StuntUiTest : public ::testing::Test {
protected:
    StuntUiTest() {
        engine::Physics2D::resetSettings();
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Engine::resetTime();
        engine::Camera::setScreen(1280, 720);
        engine::Log::clear();
        game::CoinManager::coin = 0;
        game::BadLogic::reset();
        eng.addSystem(input);
        eng.addSystem(events);
        eng.addSystem(tweens);
        game::registerGameScenes(eng.scenes());
    }
    ~StuntUiTest() override {
        eng.scene().clearAll();
        eng.removeSystem(tweens);
        eng.removeSystem(events);
        eng.removeSystem(input);
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Physics2D::resetSettings();
    }

    void load(const char* scene) {
        eng.scenes().loadImmediately(eng.scene(), scene);
        frames(3);
    }
    // The game closed and started again on `scene`: only the store's file is left.
    void restart(const char* scene) {
        eng.scene().clearAll();
        game::CASManager::Instance = nullptr;
        file_.reopen();
        game::CoinManager::coin = 0;
        game::BadLogic::reset();
        load(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.headlessFrame();
    }
    void seconds(float s) {
        const double until = engine::Time::realtimeSinceStartup() + s - 1e-6;
        while (engine::Time::realtimeSinceStartup() < until) eng.headlessFrame();
    }
    // An object by its path from a root ("Root/child/grandchild"), or an active one by its name.
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = path.find('/') == std::string::npos ? eng.scene().find(path) : nullptr;
        const std::string first = path.substr(0, path.find('/'));
        for (engine::GameObject* root : eng.scene().roots()) {
            if (o || root->name() != first) continue;
            o = first == path ? root : root->findDescendant(path.substr(first.size() + 1));
            if (o) break;
        }
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
    engine::Vec2 centre(engine::GameObject& o) {
        auto* r = o.getComponent<engine::UiRect>();
        return r ? r->screenCenter() : engine::Vec2{};
    }
    // A finger down on the element's centre and up again the next frame.
    void tap(engine::GameObject& o) {
        const engine::Vec2 at = centre(o);
        input.injectTouch(4, engine::TouchPhase::Began, at);
        frames(1);
        input.injectTouch(4, engine::TouchPhase::Ended, at);
        frames(2);
    }
    void tap(const std::string& path) { tap(object(path)); }
    // The left mouse button pressed at `from`, moved to `to` in a few steps and released, as SDL
    // reports it.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int i = 1; i <= 6; ++i) mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 6));
        mouse(SDL_MOUSEBUTTONUP, to);
    }
    // Wheel notches over a screen point, as SDL reports them (+y away from the user).
    void wheel(engine::Vec2 at, float notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = 0;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        const engine::Vec2 window = toWindow(at);
        e.wheel.mouseX = static_cast<Sint32>(window.x);
        e.wheel.mouseY = static_cast<Sint32>(window.y);
        input.handleEvent(e);
        frames(1);
    }
    void press(const char* key) {
        input.injectKey(key, true);
        frames(1);
        input.injectKey(key, false);
        frames(1);
    }
    // The house ads answer at once and a rewarded video lasts a second; returns once one is ready.
    platform::HouseAds& ads() {
        auto* house = static_cast<platform::HouseAds*>(game::CASManager::Instance->manager());
        house->screen()->loadDelay = 0;
        house->screen()->videoSeconds = 1;
        for (int i = 0; i < 200 && !house->isReady(platform::AdKind::Rewarded); ++i) frames(1);
        EXPECT_TRUE(house->isReady(platform::AdKind::Rewarded));
        return *house;
    }
    // Watches the video now showing to its end and closes it with its close button.
    void watchToTheEnd() {
        seconds(1.2f);
        tap("AdClose");
        frames(2);
    }

    engine::Engine eng;
    engine::InputSystem input;
    engine::EventSystem events;
    engine::TweenRunner tweens;
    engine::PhysicsWorld world{eng};
    game_test::FileStore file_{"flailfall-stunt-ui-"};

private:
    engine::Vec2 toWindow(engine::Vec2 screen) const { return {screen.x, 719.0f - screen.y}; }
    void mouse(Uint32 type, engine::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        const engine::Vec2 window = toWindow(at);
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = 0;
            e.motion.x = static_cast<Sint32>(window.x);
            e.motion.y = static_cast<Sint32>(window.y);
        } else {
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(window.x);
            e.button.y = static_cast<Sint32>(window.y);
        }
        input.handleEvent(e);
        frames(1);
    }
};

}  // namespace stunt_test
