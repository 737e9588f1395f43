/*
 * Serves the engine clock from one State object that state() creates on first use; the getters
 * read it and the setters clamp what they store. The inFixedStep flag switches time() and
 * deltaTime() from the frame's values to those of the physics step.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

// Both clocks are doubles, narrowed only on return so the running sums keep their precision.
float Time::time() { return static_cast<float>(state().inFixedStep ? state().fixedTime : state().time); }
float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
// Zero or a negative length becomes 1e-6, so the step never stands still.
void Time::setFixedDeltaTime(float seconds) { state().fixedDeltaTime = std::max(seconds, 1e-6f); }
float Time::timeScale() { return state().timeScale; }
void Time::setTimeScale(float scale) { state().timeScale = std::max(scale, 0.0f); }
double Time::realtimeSinceStartup() { return state().realtime; }
std::int64_t Time::frameCount() { return state().frameCount; }
std::int64_t Time::fixedStepCount() { return state().fixedStepCount; }
bool Time::inFixedStep() { return state().inFixedStep; }
int Time::maxStepsPerFrame() { return state().maxStepsPerFrame; }
void Time::setMaxStepsPerFrame(int steps) { state().maxStepsPerFrame = std::max(steps, 1); }

}  // namespace engine
