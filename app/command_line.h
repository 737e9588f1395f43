#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScreenshotRequest {
    long step;
    std::string file;
};

struct FieldAssignment {
    std::string type;   // component type name, may contain dots ("Skirmish.GameManager")
    std::string field;
    std::string value;
};

// The automation interface's options.
struct CommandLine {
    bool headless = false;
    std::string scene;
    std::optional<unsigned long long> seed;
    std::optional<long> steps;
    std::optional<double> seconds;
    std::string inputFile;
    std::vector<FieldAssignment> sets;
    std::string dumpFile;
    long dumpEvery = 0;
    std::vector<ScreenshotRequest> screenshots;
    std::string logFile;
    std::string dataDir;
    std::string serverUrl;
    std::string configUrl;
    std::optional<std::tm> now;  // --now: where the local clock starts
    int windowWidth = 1280;
    int windowHeight = 720;
    bool help = false;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty on success
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace app
