#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/input_script.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace app {

class Graphics;

// Owns one run of the game: the engine and its systems, the settings store, the command-line
// automation (input script, --set, dumps, screenshots) and the loop.
class Application {
public:
    explicit Application(CommandLine options);
    ~Application();

    // Returns the process exit status; errors are printed as one line on stderr.
    int run();
    // What the run draws through; null before run() has started the systems.
    const Graphics* graphics() const;

    // The pieces of a headless run() for a caller that drives the loop itself (benchmarks):
    // start, then one frame at a time, events applied the way an --input script applies them.
    bool start(std::string& error);
    void headlessFrame(std::string& error);
    void applyEvent(const InputEvent& event);
    engine::Engine& engine() { return *engine_; }

private:
    void installFieldAssignments();
    bool startSystems(std::string& error);
    void applyDueInput(long frame);
    void pumpWindowEvents();
    void takeScreenshots(long frame, std::string& error);
    int runHeadless();
    int runWindowed();
    int finishRun(std::string& error);
    void afterFrame(long frame, std::string& error);
    bool finished(long frame) const;
    bool writeDump(const std::string& path, std::string& error);
    void shutdown();

    CommandLine options_;
    InputScript script_;
    std::vector<bool> scriptApplied_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::SettingsStore> store_;
    struct Systems;
    std::unique_ptr<Systems> systems_;
    int logSink_ = 0;
    std::shared_ptr<std::ofstream> logFile_;
    std::vector<bool> setApplied_;
    std::string setError_;      // the first --set that could not be applied
    int failureStatus_ = 2;     // 1 when the failure is a write that did not succeed
    long frame_ = 0;  // frames run so far
    struct PendingLift {
        long frame;
        int fingerId;
        engine::Vec2 position;
    };
    std::vector<PendingLift> pendingLifts_;
    std::string dumpFrames_;  // --dump-every: the frames so far, as JSON array elements
    std::size_t dumpFrameCount_ = 0;
};

}  // namespace app
