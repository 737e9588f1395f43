#pragma once
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

// A layer that takes part in the frame (input, physics, rendering, audio). Hooks run in the
// order the systems were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}             // sample input
    virtual void fixedStep(float /*dt*/) {}  // after every component's fixedUpdate: the world step
    virtual void afterFixedStep() {}         // after the step's coroutines
    virtual void render() {}
    virtual void endFrame() {}               // after destroys and scene loads
};

// The main loop: input -> physics steps -> updates and coroutines -> late updates -> render ->
// end of frame (destroys, scene load).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    Scene& scene() { return scene_; }
    SceneManager& scenes() { return scenes_; }
    void addSystem(EngineSystem& system) { systems_.push_back(&system); }
    void removeSystem(EngineSystem& system);

    // A windowed frame: runs as many physics steps as the scaled real time allows (bounded).
    void frame(double realSeconds);
    // A headless frame: exactly one physics step (none while the time scale is 0); real time
    // advances by step length / time scale, or 1/60 s while paused.
    void headlessFrame();
    // One physics step, as the loop runs it (tests).
    void fixedStep();

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Resets the clock to zero (a new run or a test).
    static void resetTime();

private:
    void runFrame(float deltaTime, float unscaledDelta, int steps);

    Scene scene_;
    SceneManager scenes_;
    std::vector<EngineSystem*> systems_;
    bool quitRequested_ = false;
};

}  // namespace engine
