// A survival run as `flailfall --headless --scene survival` runs it: the player walks right swinging
// the sword while chasers come in, bite and are struck down. When the run ends the bar is filled
// again (the revive's outcome) so that every timed frame is a frame of play. The Box2D step inside
// the frames is timed by the physics world; allocations are counted in the same frames.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "alloc_counter.h"
#include "app/application.h"
#include "app/input_script.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "game/fighter/barre.h"
#include "game/survival/survival_run.h"

namespace {

using Clock = std::chrono::steady_clock;

class SurvivalPlay {
public:
    SurvivalPlay() : dir_(std::filesystem::temp_directory_path() / ("flailfall-survival-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        app::CommandLine options;
        options.headless = true;
        options.scene = "survival";
        options.seed = 3;
        options.dataDir = dir_.string();
        options.sets = {{"Skirmish.GameManager", "weaponB", "1"}};
        app_ = std::make_unique<app::Application>(std::move(options));
        std::string error;
        if (!app_->start(error)) throw std::runtime_error("the survival scene did not start: " + error);
        physics_ = engine::PhysicsWorld::current();
        if (!physics_) throw std::runtime_error("the survival scene runs without a physics world");
        physics_->setStepClock(&box2d_);
        stick_.kind = app::InputEvent::Kind::Stick;
        stick_.side = "right";
    }
    ~SurvivalPlay() {
        if (physics_) physics_->setStepClock(nullptr);
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // The same walk as the scripted run: right, swinging up and down, a step back now and then.
    void steer() {
        if (frames_ % 20 == 0) {
            const long beat = frames_ / 20;
            stick_.y = beat % 3 == 0 ? 0.9f : beat % 3 == 1 ? -0.5f : 0.1f;
            stick_.x = beat % 4 == 3 ? -0.6f : 1.0f;
            app_->applyEvent(stick_);
        }
    }
    void frame() {
        steer();
        std::string error;
        app_->headlessFrame(error);
        if (!error.empty()) throw std::runtime_error(error);
        ++frames_;
    }
    // An ended run carries on as a revive leaves it.
    bool keepGoing() {
        engine::Scene* s = engine::Scene::current();
        game::barre* bar = s ? game::SurvivalRun::bar(*s, game::SurvivalRun::kFirstBar) : nullptr;
        if (!bar || !bar->STOP) return false;
        bar->RewardDisplay = true;
        ++revives_;
        return true;
    }
    double box2dSeconds() const { return box2d_; }
    long revives() const { return revives_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::Application> app_;
    engine::PhysicsWorld* physics_ = nullptr;
    double box2d_ = 0;
    long frames_ = 0;
    long revives_ = 0;
    app::InputEvent stick_;
};

void BM_SurvivalRun(benchmark::State& state) {
    try {
        SurvivalPlay play;
        // The course is built and the first chasers are in before timing starts.
        for (int i = 0; i < 200; ++i) play.frame();
        double frameSeconds = 0, box2dSeconds = 0, realSeconds = 0;
        std::size_t allocations = 0;
        long frames = 0;
        for (auto _ : state) {
            const bool revived = play.keepGoing();
            const double box2dBefore = play.box2dSeconds();
            const double realBefore = engine::Time::realtimeSinceStartup();
            const std::size_t allocsBefore = gAllocationCount.load();
            const auto start = Clock::now();
            play.frame();
            const auto end = Clock::now();
            // A revive's frame switches the end screen off: an event, not a frame of play.
            if (!revived) allocations += gAllocationCount.load() - allocsBefore;
            const double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            frameSeconds += seconds;
            box2dSeconds += play.box2dSeconds() - box2dBefore;
            realSeconds += engine::Time::realtimeSinceStartup() - realBefore;
            ++frames;
        }
        if (frames == 0) return;
        const double n = static_cast<double>(frames);
        state.counters["revives"] = static_cast<double>(play.revives());
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
        state.counters["box2d_us"] = box2dSeconds / n * 1e6;
        state.counters["box2d_share"] = frameSeconds > 0 ? box2dSeconds / frameSeconds : 0;
        state.counters["x_real_time"] = frameSeconds > 0 ? realSeconds / frameSeconds : 0;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

BENCHMARK(BM_SurvivalRun)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
