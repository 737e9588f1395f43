// Start-up of the real game binary to its first frame, and the process's peak memory: each
// iteration runs `flailfall --scene "duel 1" --steps 1` as a child process (its own settings store
// in a temporary directory) and times it from the fork to its exit, the exit included.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef FLAILFALL_BINARY
#error "FLAILFALL_BINARY is the path of the game binary to start"
#endif

namespace {

enum class Mode { Headless, HeadlessScreenshot, Windowed };

struct Exit {
    bool ok = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

Exit runGame(Mode mode, const std::filesystem::path& dir) {
    std::vector<std::string> args{FLAILFALL_BINARY, "--scene", "duel 1", "--steps", "1", "--data-dir", dir.string()};
    if (mode != Mode::Windowed) args.push_back("--headless");
    if (mode == Mode::HeadlessScreenshot) {
        args.push_back("--screenshot");
        args.push_back("1:" + (dir / "first.png").string());
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        if (mode != Mode::Windowed) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The game's own output (and the sound driver's complaints on a machine without a card) aside.
        if (FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
        if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return {};
    Exit e;
    e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    e.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return e;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    if (mode == Mode::Windowed && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display for the windowed run (run under xvfb-run)");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("flailfall-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    double peak = 0;
    for (auto _ : state) {
        const Exit e = runGame(mode, dir);
        if (!e.ok) {
            state.SkipWithError("the game did not start and end cleanly");
            break;
        }
        state.SetIterationTime(e.seconds);
        peak = std::max(peak, e.peakMegabytes);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    state.counters["peak_MB"] = peak;
    const char* names[] = {"headless", "headless + screenshot", "windowed"};
    state.SetLabel(names[state.range(0)]);
}
// 0 headless, 1 headless with a screenshot of the first frame, 2 windowed (needs a display).
BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
