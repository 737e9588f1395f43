// The stunt run as `flailfall --headless --scene TEST` runs it: a launch at full bar, the flight,
// the crash and the rest detection, then the end screen's AGAIN (or the automatic retry) and the
// next launch, over and over. Timed are the frames from the launch to the end of the run; the
// Box2D step inside them is timed by the physics world, allocations are counted in the same frames.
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
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "game/economy/bad_logic.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/player_control_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames the launch bar is held: one sweep to full at the scene's 0.9 s and 50 frames a second.
constexpr int kChargeFrames = 45;
// Frames after the release that are not timed: the push, the sound and the first loose-flight
// switch of the limbs happen here.
constexpr int kSettleFrames = 3;
constexpr int kMaxRunFrames = 6000;

class StuntRun {
public:
    StuntRun(int vehicle, int level) : dir_(std::filesystem::temp_directory_path() / ("flailfall-stunt-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        app::CommandLine options;
        options.headless = true;
        options.scene = "TEST";
        options.seed = 11;
        options.dataDir = dir_.string();
        game::BadLogic::nameMap = level;
        if (vehicle >= 0)
            options.sets = {{"PlayerControlManager", "isVehicles", "true"},
                            {"VehiclesManager", "indexVehicles", std::to_string(vehicle)}};
        app_ = std::make_unique<app::Application>(std::move(options));
        std::string error;
        if (!app_->start(error)) throw std::runtime_error("the stunt scene did not start: " + error);
        physics_ = engine::PhysicsWorld::current();
        if (!physics_) throw std::runtime_error("the stunt scene runs without a physics world");
        physics_->setStepClock(&box2d_);
        key_.kind = app::InputEvent::Kind::Key;
        key_.keyName = "Space";
    }
    ~StuntRun() {
        if (physics_) physics_->setStepClock(nullptr);
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void frame() {
        std::string error;
        app_->headlessFrame(error);
        if (!error.empty()) throw std::runtime_error(error);
    }
    // From wherever the last run stopped to a rider in flight: AGAIN on the end screen, the bar
    // held to full and released.
    void launch() {
        if (game::BadLogic::pause && game::GUIManager::Instance) game::GUIManager::Instance->ClickAgain();
        for (int i = 0; i < 2; ++i) frame();
        key_.down = true;
        app_->applyEvent(key_);
        for (int i = 0; i < kChargeFrames; ++i) frame();
        key_.down = false;
        app_->applyEvent(key_);
        for (int i = 0; i < kSettleFrames; ++i) frame();
        ++runs_;
    }
    bool running() const { return game::BadLogic::playing && !game::BadLogic::pause; }
    double box2dSeconds() const { return box2d_; }
    long runs() const { return runs_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::Application> app_;
    engine::PhysicsWorld* physics_ = nullptr;
    double box2d_ = 0;
    long runs_ = 0;
    app::InputEvent key_;
};

void timeRuns(benchmark::State& state, int vehicle, int level) {
    try {
        StuntRun run(vehicle, level);
        run.launch();
        double frameSeconds = 0, box2dSeconds = 0, realSeconds = 0;
        std::size_t allocations = 0, flightAllocations = 0;
        long frames = 0, runFrames = 0, flightFrames = 0;
        for (auto _ : state) {
            if (!run.running() || runFrames > kMaxRunFrames) {
                run.launch();
                runFrames = 0;
            }
            const double box2dBefore = run.box2dSeconds();
            const double realBefore = engine::Time::realtimeSinceStartup();
            const std::size_t allocsBefore = gAllocationCount.load();
            const auto start = Clock::now();
            run.frame();
            const auto end = Clock::now();
            const std::size_t made = gAllocationCount.load() - allocsBefore;
            allocations += made;
            // Frames that leave the run going: the flight, the crash and the rest countdown, without
            // the end of the run or a retry's respawn.
            if (run.running()) {
                flightAllocations += made;
                ++flightFrames;
            }
            const double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            frameSeconds += seconds;
            box2dSeconds += run.box2dSeconds() - box2dBefore;
            realSeconds += engine::Time::realtimeSinceStartup() - realBefore;
            ++frames;
            ++runFrames;
        }
        if (frames == 0) return;
        const double n = static_cast<double>(frames);
        state.counters["runs"] = static_cast<double>(run.runs());
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
        state.counters["flight_allocs_per_frame"] =
            flightFrames > 0 ? static_cast<double>(flightAllocations) / static_cast<double>(flightFrames) : 0;
        state.counters["box2d_us"] = box2dSeconds / n * 1e6;
        state.counters["box2d_share"] = frameSeconds > 0 ? box2dSeconds / frameSeconds : 0;
        // Real seconds of play per wall second (a headless frame advances real time by its step
        // length over the time scale: 0.02 s, in slow motion too).
        state.counters["x_real_time"] = frameSeconds > 0 ? realSeconds / frameSeconds : 0;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Argument: the vehicle index (0 shop cart ... 10 bulldozer), or -1 for the rider alone.
void BM_StuntRun(benchmark::State& state) { timeRuns(state, static_cast<int>(state.range(0)), 1); }

}  // namespace

BENCHMARK(BM_StuntRun)->DenseRange(-1, 10)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
