/*
 * Drives the clock, the scene and the added systems through each frame. frame() turns elapsed time
 * into a number of physics steps, while headlessFrame() fixes it at one or none; both hand over to
 * runFrame. The clock in Time::state() is shared rather than owned by an Engine.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {
namespace {
Engine* gCurrentEngine = nullptr;
}

Engine::Engine() {
    gCurrentEngine = this;
    Scene::setCurrent(&scene_);
    SceneManager::setCurrent(&scenes_);
}

Engine::~Engine() {
    // Runs while the current pointers are still set, so code reached from the teardown can still
    // find this engine and its scene.
    scene_.clearAll();
    // An engine constructed later may have taken over the pointer, and must keep it.
    if (gCurrentEngine == this) gCurrentEngine = nullptr;
    if (Scene::current() == &scene_) Scene::setCurrent(nullptr);
    if (SceneManager::current() == &scenes_) SceneManager::setCurrent(nullptr);
}

Engine* Engine::current() { return gCurrentEngine; }

void Engine::removeSystem(EngineSystem& system) { std::erase(systems_, &system); }

void Engine::resetTime() {
    auto& t = Time::state();
    // Only the step length survives the reset; the other clock fields return to their defaults.
    const float step = t.fixedDeltaTime;
    t = Time::State{};
    t.fixedDeltaTime = step;
}

void Engine::fixedStep() {
    auto& t = Time::state();
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    const float dt = t.fixedDeltaTime;
    scene_.runFixedUpdate();
    for (auto* s : systems_) s->fixedStep(dt);
    ++t.fixedStepCount;
    // Still inside the step, so resumed sequences see inFixedStep set and the new step count.
    scene_.resumeCoroutines(true);
    t.inFixedStep = false;
    for (auto* s : systems_) s->afterFixedStep();
}

void Engine::runFrame(float deltaTime, float unscaledDelta, int steps) {
    auto& t = Time::state();
    ++t.frameCount;
    t.deltaTime = deltaTime;
    t.unscaledDeltaTime = unscaledDelta;
    t.realtime += unscaledDelta;
    for (auto* s : systems_) s->beginFrame();
    for (int i = 0; i < steps; ++i) fixedStep();
    t.time += deltaTime;
    // Frame time never runs behind the physics clock.
    t.time = std::max(t.time, t.fixedTime);
    scene_.runUpdate();
    scene_.resumeCoroutines(false);
    scene_.runInvokes();
    scene_.runLateUpdate();
    for (auto* s : systems_) s->render();
    scene_.processDestroys();
    scenes_.applyPendingLoad(scene_);
    for (auto* s : systems_) s->endFrame();
}

void Engine::frame(double realSeconds) {
    auto& t = Time::state();
    const float real = static_cast<float>(std::clamp(realSeconds, 0.0, 0.25));
    const float scaled = real * t.timeScale;
    // The remainder carries over: 0.05 s with a 0.02 s step gives two steps and leaves about 0.01
    // s for the next frame.
    t.accumulator += scaled;
    int steps = 0;
    while (t.accumulator >= t.fixedDeltaTime && steps < t.maxStepsPerFrame) {
        t.accumulator -= t.fixedDeltaTime;
        ++steps;
    }
    if (steps == t.maxStepsPerFrame) t.accumulator = 0;  // too slow to catch up: drop the rest
    runFrame(scaled, real, steps);
}

void Engine::headlessFrame() {
    auto& t = Time::state();
    // The test also guards the division; at time scale 0.5 a 0.02 s step counts as 0.04 s of real
    // time.
    if (t.timeScale > 0) runFrame(t.fixedDeltaTime, t.fixedDeltaTime / t.timeScale, 1);
    else runFrame(0, 1.0f / 60.0f, 0);
}

}  // namespace engine
