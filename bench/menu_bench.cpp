// The main menu as `flailfall --headless` opens it for a new player: the daily panel is closed
// with a tap, then the hub runs on its own (the gift's count-down ticks every second, the title's
// buttons breathe, the banner and its promotions turn). Frames are timed and their allocations
// counted in steady state; `with_panel` keeps today's reward panel open over a frozen menu.
#include <benchmark/benchmark.h>

#include <ctime>

#include "alloc_counter.h"
#include "headless_game.h"

namespace {

class MenuRun {
public:
    explicit MenuRun(bool keepPanel) : game_("menu", "the menu", options(), false) {
        for (int i = 0; i < 60; ++i) frame();
        if (!keepPanel) {
            app::InputEvent close;
            close.kind = app::InputEvent::Kind::Tap;
            close.tapName = "BtnCloseDaily";
            game_.apply(close);
        }
        // Past the banner's delay, the panel's animations and a few of the gift's ticks.
        for (int i = 0; i < 600; ++i) frame();
    }
    void frame() { game_.frame(); }

private:
    static app::CommandLine options() {
        app::CommandLine options;
        options.seed = 3;
        options.now = std::tm{};
        options.now->tm_year = 126;
        options.now->tm_mon = 4;
        options.now->tm_mday = 4;
        options.now->tm_hour = 18;
        options.now->tm_isdst = -1;
        return options;
    }
    HeadlessGame game_;
};

void BM_MenuHubFrame(benchmark::State& state) {
    MenuRun run(state.range(0) != 0);
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = gAllocationCount.load();
        run.frame();
        allocations += gAllocationCount.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["with_panel"] = static_cast<double>(state.range(0));
}
// Enough frames for a few dozen of the gift's ticks.
BENCHMARK(BM_MenuHubFrame)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
