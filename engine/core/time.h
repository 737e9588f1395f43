#pragma once
#include <cstdint>

namespace engine {

// The clock of the running engine. Game time advances by the step length per physics step and by
// the scaled frame delta otherwise; real time ignores the time scale.
class Time {
public:
    static float time();              // game time of the current frame or physics step
    static float deltaTime();         // frame delta in game time; the step length inside a physics step
    static float unscaledDeltaTime();
    static float fixedDeltaTime();    // the physics step length
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static std::int64_t fixedStepCount();
    static bool inFixedStep();
    // Upper bound of physics steps one frame may run (a slow frame drops the rest of its time).
    static int maxStepsPerFrame();
    static void setMaxStepsPerFrame(int steps);

    struct State {
        double time = 0;        // game time at the start of this frame
        double fixedTime = 0;   // game time of the physics steps
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        double realtime = 0;
        std::int64_t frameCount = 0;
        std::int64_t fixedStepCount = 0;
        bool inFixedStep = false;
        int maxStepsPerFrame = 8;
        double accumulator = 0;
    };
    static State& state();
};

}  // namespace engine
