// The stunt run as `flailfall --headless --scene TEST` runs it: a launch at full bar, the flight,
// the crash and the rest detection, then the end screen's AGAIN (or the automatic retry) and the
// next launch, over and over. Timed are the frames from the launch to the end of the run; the
// Box2D step inside them is timed by the physics world, allocations are counted in the same frames.
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include "headless_game.h"
#include "play_frames.h"
#include "game/economy/bad_logic.h"
#include "game/stunt/gui_manager.h"

namespace {

// Frames the launch bar is held: one sweep to full at the scene's 0.9 s and 50 frames a second.
constexpr int kChargeFrames = 45;
// Frames after the release that are not timed: the push, the sound and the first loose-flight
// switch of the limbs happen here.
constexpr int kSettleFrames = 3;
constexpr int kMaxRunFrames = 6000;

class StuntRun {
public:
    StuntRun(int vehicle, int level) : game_("stunt", "the stunt scene", options(vehicle, level), true) {
        key_.kind = app::InputEvent::Kind::Key;
        key_.keyName = "Space";
    }

    void frame() { game_.frame(); }
    // From wherever the last run stopped to a rider in flight: AGAIN on the end screen, the bar
    // held to full and released.
    void launch() {
        if (game::BadLogic::pause && game::GUIManager::Instance) game::GUIManager::Instance->ClickAgain();
        for (int i = 0; i < 2; ++i) frame();
        key_.down = true;
        game_.apply(key_);
        for (int i = 0; i < kChargeFrames; ++i) frame();
        key_.down = false;
        game_.apply(key_);
        for (int i = 0; i < kSettleFrames; ++i) frame();
        ++runs_;
    }
    bool running() const { return game::BadLogic::playing && !game::BadLogic::pause; }
    const HeadlessGame& game() const { return game_; }
    long runs() const { return runs_; }

private:
    static app::CommandLine options(int vehicle, int level) {
        app::CommandLine options;
        options.scene = "TEST";
        options.seed = 11;
        game::BadLogic::nameMap = level;
        if (vehicle >= 0)
            options.sets = {{"PlayerControlManager", "isVehicles", "true"},
                            {"VehiclesManager", "indexVehicles", std::to_string(vehicle)}};
        return options;
    }
    HeadlessGame game_;
    long runs_ = 0;
    app::InputEvent key_;
};

void timeRuns(benchmark::State& state, int vehicle, int level) {
    try {
        StuntRun run(vehicle, level);
        run.launch();
        PlayFrames tally;
        std::size_t flightAllocations = 0;
        long runFrames = 0, flightFrames = 0;
        for (auto _ : state) {
            if (!run.running() || runFrames > kMaxRunFrames) {
                run.launch();
                runFrames = 0;
            }
            const std::size_t made = tally.time(state, run.game(), [&] { run.frame(); });
            tally.count(made);
            // Frames that leave the run going: the flight, the crash and the rest countdown, without
            // the end of the run or a retry's respawn.
            if (run.running()) {
                flightAllocations += made;
                ++flightFrames;
            }
            ++runFrames;
        }
        tally.report(state);
        state.counters["runs"] = static_cast<double>(run.runs());
        state.counters["flight_allocs_per_frame"] =
            flightFrames > 0 ? static_cast<double>(flightAllocations) / static_cast<double>(flightFrames) : 0;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Argument: the vehicle index (0 shop cart ... 10 bulldozer), or -1 for the rider alone.
void BM_StuntRun(benchmark::State& state) { timeRuns(state, static_cast<int>(state.range(0)), 1); }

}  // namespace

BENCHMARK(BM_StuntRun)->DenseRange(-1, 10)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
