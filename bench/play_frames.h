#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "alloc_counter.h"
#include "engine/core/time.h"
#include "headless_game.h"

// What timed frames of play cost: their wall time (each one the iteration's manual time), the Box2D
// step's share of it, seconds of play per wall second and the allocations counted in.
class PlayFrames {
public:
    // Runs `frame` (a frame of `game`) timed; returns the allocations it made, for the caller to count in.
    template <class Frame>
    std::size_t time(benchmark::State& state, const HeadlessGame& game, Frame&& frame) {
        using Clock = std::chrono::steady_clock;
        const double box2dBefore = game.box2dSeconds();
        const double realBefore = engine::Time::realtimeSinceStartup();
        const std::size_t allocsBefore = gAllocationCount.load();
        const auto start = Clock::now();
        frame();
        const auto end = Clock::now();
        const std::size_t made = gAllocationCount.load() - allocsBefore;
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        frameSeconds_ += seconds;
        box2dSeconds_ += game.box2dSeconds() - box2dBefore;
        realSeconds_ += engine::Time::realtimeSinceStartup() - realBefore;
        ++frames_;
        return made;
    }
    void count(std::size_t allocations) { allocations_ += allocations; }

    // Sets allocs_per_frame, box2d_us, box2d_share and x_real_time; nothing when no frame was timed.
    void report(benchmark::State& state) const {
        if (frames_ == 0) return;
        const double n = static_cast<double>(frames_);
        state.counters["allocs_per_frame"] = static_cast<double>(allocations_) / n;
        state.counters["box2d_us"] = box2dSeconds_ / n * 1e6;
        state.counters["box2d_share"] = frameSeconds_ > 0 ? box2dSeconds_ / frameSeconds_ : 0;
        // Real seconds of play per wall second (a headless frame advances real time by its step
        // length over the time scale: 0.02 s, in slow motion too).
        state.counters["x_real_time"] = frameSeconds_ > 0 ? realSeconds_ / frameSeconds_ : 0;
    }

private:
    double frameSeconds_ = 0, box2dSeconds_ = 0, realSeconds_ = 0;
    std::size_t allocations_ = 0;
    long frames_ = 0;
};
