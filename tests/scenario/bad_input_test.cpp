/*
 * Gives the game binary bad input and checks how it ends. Most cases are rows of a table: each
 * becomes one parameterised test that writes the row's files, swaps in a changed asset if the row
 * names one, runs the binary and compares its exit status and its single line on stderr. The files
 * must be written before the asset folder is built, because the replacement is copied from one of
 * them, and the environment variable must be set before the run that inherits it. Two separate
 * tests cover runs that must succeed: one over a store with out-of-range values, one stopped by a
 * signal.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/store/settings_store.h"
#include "scenario/binary_run.h"

namespace {

namespace fs = std::filesystem;

// One bad input given to the game binary: the files it needs, its arguments, and the one line and
// exit status it must end with.
struct BadRun {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // written into the run's folder
    std::string args;                                        // $D stands for that folder
    std::string message;                                     // expected within the single line
    // In the table, 2 goes with input that is refused and 1 with an output that cannot be written.
    int status;
    // Left empty, the run gets no replaced assets. A row that sets it must also list "asset.json"
    // among its files.
    std::string assetFile = {};  // replaces assets/<assetFile> with the file "asset.json"
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name on a failure;
// without it the struct would be printed as raw bytes.
void PrintTo(const BadRun& r, std::ostream* os) { *os << r.name; }

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, as an empty string matches at every position.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// A copy of the asset folder made of links, in which one file ("arenas/map1.json") is replaced.
std::string assetsWith(const fs::path& dir, const fs::path& assetFile, const fs::path& replacement) {
    // Must be an absolute path: the links below take their targets from it, and a relative target
    // would be looked up from the link's own folder.
    const fs::path real = FLAILFALL_ASSET_DIR;
    const fs::path copy = dir / "assets";
    // "arenas" for "arenas/map1.json", empty for "sounds.json". This folder is made for real, not
    // linked, because removing a file through a linked folder would delete the real asset.
    const fs::path sub = assetFile.parent_path();
    fs::create_directories(copy / sub);
    for (const auto& e : fs::directory_iterator(real))
        if (sub.empty() || e.path().filename() != *sub.begin()) fs::create_symlink(e.path(), copy / e.path().filename());
    // Links only the entries of the file's own folder, which suits assets at most one folder deep.
    if (!sub.empty())
        for (const auto& e : fs::directory_iterator(real / sub)) fs::create_symlink(e.path(), copy / sub / e.path().filename());
    // Removes the link and leaves its target alone. It has to come before the copy, since
    // `copy_file` by default fails on a name that already exists.
    fs::remove(copy / assetFile);
    fs::copy_file(replacement, copy / assetFile);
    return copy.string();
}

class BadInput : public scenario::BinaryRun, public ::testing::WithParamInterface<BadRun> {
protected:
    // The tests share one process and so one environment: a variable left set would point the next
    // test's run at a folder that is deleted here.
    void TearDown() override {
        ::unsetenv("FLAILFALL_ASSETS");
        BinaryRun::TearDown();
        // A parameterised test's name holds a "/": its folder sits in one of its own.
        std::error_code ec;
        fs::remove(dir.parent_path(), ec);
    }
};

TEST_P(BadInput, EndsWithOneLineAndItsStatus) {
    const BadRun& c = GetParam();
    for (const auto& [name, text] : c.files) write(name.c_str(), text);
    // The game's own run inherits the asset folder from here.
    if (!c.assetFile.empty()) ::setenv("FLAILFALL_ASSETS", assetsWith(dir, c.assetFile, path("asset.json")).c_str(), 1);
    const Result r = run(replaced(c.args, "$D", dir.string()));
    const std::string& err = r.stderrText;
    EXPECT_EQ(r.status, c.status) << err;
    // Has to stop the test on empty text: `find` would give npos, which equals 0 - 1 as a size_t,
    // and the check for one line would pass.
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line only:\n" << err;
    // With position 0, `rfind` can match only at the start, which makes this a test of the prefix.
    EXPECT_EQ(err.rfind("flailfall: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
}

// The element under test takes the place of ELEMENT and so has index 0, which is why the expected
// messages name elements[0].
const std::string kArena = R"({"template": "Map1", "name": "Test", "backdrop": {"start": [0, 0, 0], "end": [1, 1, 1]},
    "elements": [ELEMENT, {"type": "lethal", "hazard": "water", "at": [0, -5], "size": [4, 2]}]})";

std::string arenaWith(const std::string& element) { return replaced(kArena, "ELEMENT", element); }

// The numbers sit just past what a type can hold: 1e400 exceeds a double, 1e39 a float, and
// 18446744073709551615 is 2^64 - 1, above a signed 64-bit integer. 4294967300 is 2^32 + 4, which
// cut to 32 bits would be 4 and look like a valid layer. /dev/zero never ends, so only a size
// limit stops its reading, and on Linux each write to /dev/full fails as on a full disk. `kArena`
// must stay defined above, since the rows use it while they are initialised.
const BadRun kBadRuns[] = {
    // Input scripts.
    {"StepBeyondADouble", {{"s.json", R"([{"step":1e400,"tap":{"name":"Go"}}])"}}, "--steps 5 --input $D/s.json",
     "s.json: member [0].step is a number beyond the range of a double", 2},
    {"StepBeyondALong", {{"s.json", R"([{"step":18446744073709551615,"tap":{"name":"Go"}}])"}},
     "--steps 5 --input $D/s.json", "member [0].step must be a whole number from 0 to", 2},
    {"TouchIdBeyondAnInt", {{"s.json", R"([{"step":1,"touch":{"id":1e10,"phase":"began","x":1,"y":1}}])"}},
     "--steps 5 --input $D/s.json", "member [0].touch.id must be a whole number from 0 to 8", 2},
    {"TouchIdOfTheRemovedMarker", {{"s.json", R"([{"step":1,"touch":{"id":-1,"phase":"began","x":1,"y":1}}])"}},
     "--steps 5 --input $D/s.json", "member [0].touch.id must be a whole number from 0 to 8", 2},
    {"TouchBeyondAFloat", {{"s.json", R"([{"step":1,"touch":{"id":0,"phase":"began","x":1e39,"y":1}}])"}},
     "--steps 5 --input $D/s.json", "member [0].touch.x must be a number from", 2},
    {"StickBeyondAFloat", {{"s.json", R"([{"step":1,"stick":{"side":"left","x":1e39,"y":0}}])"}},
     "--steps 5 --input $D/s.json", "member [0].stick.x must be a number from -1 to 1", 2},
    {"DeeplyNestedScript", {{"s.json", std::string(100000, '[')}}, "--steps 5 --input $D/s.json",
     "nests deeper than 64 levels", 2},
    {"EndlessScript", {}, "--steps 5 --input /dev/zero", "/dev/zero: is larger than 16 MiB", 2},
    {"ScriptIsAFolder", {}, "--steps 5 --input $D", "is a folder, not a file", 2},
    // The command line.
    {"SecondsNaN", {}, "--seconds nan", "--seconds needs a number of seconds", 2},
    {"SecondsInfinite", {}, "--seconds inf", "--seconds needs a number of seconds", 2},
    {"EmptyDataDir", {}, "--steps 1 --data-dir ''", "--data-dir needs a folder", 2},
    {"SetMapBeyondTheArenas", {}, "--steps 5 --set Skirmish.GameManager.map=9999",
     "Skirmish.GameManager.map expects a whole number from 0 to 31, got '9999'", 2},
    {"SetMapJustBeyond", {}, "--steps 5 --set Skirmish.GameManager.map=32", "map expects a whole number from 0 to 31", 2},
    {"SetWeaponBeyondTheWeapons", {}, "--steps 5 --set Skirmish.GameManager.weaponB=31",
     "weaponB expects a whole number from 0 to 30", 2},
    {"SetAiLevelBeyondTheLevels", {}, "--steps 5 --set Skirmish.GameManager.AiLevel=50000",
     "AiLevel expects a whole number from 1 to 9", 2},
    {"SetWrongType", {}, "--steps 5 --set Skirmish.GameManager.OnePlayer=maybe", "OnePlayer expects true or false", 2},
    {"SetUnknownField", {}, "--steps 5 --set Skirmish.GameManager.mapp=3", "Skirmish.GameManager has no field 'mapp'", 2},
    {"SetTypeNeverCreated", {}, "--steps 5 --set Nothing.field=3",
     "--set Nothing.field: no component of type Nothing was created during the run", 2},
    // Outputs that cannot be written.
    {"DumpToAFullDisk", {}, "--steps 5 --dump /dev/full", "/dev/full: cannot be written", 1},
    {"ScreenshotToAFullDisk", {}, "--steps 5 --screenshot 2:/dev/full", "/dev/full: the screenshot could not be written", 1},
    {"LogToAFullDisk", {{"s.json", R"([{"step":1,"tap":{"name":"Nothing"}}])"}}, "--steps 5 --input $D/s.json --log /dev/full",
     "/dev/full: cannot be written", 1},
    // Arena files.
    {"ArenaCoordinateBeyondAFloat", {{"asset.json", arenaWith(R"({"type": "block", "at": [1e39, 0], "size": [2, 2]})")}},
     "--steps 1", "arenas/map1.json: member elements[0].at must be [x, y] with numbers from -1000 to 1000", 2, "arenas/map1.json"},
    {"ArenaNumberBeyondADouble", {{"asset.json", arenaWith(R"({"type": "circle", "radius": -1e400})")}}, "--steps 1",
     "arenas/map1.json: member elements[0].radius is a number beyond the range of a double", 2, "arenas/map1.json"},
    {"ArenaHugePatternedBlock",
     {{"asset.json", arenaWith(R"({"type": "block", "size": [1e8, 2], "pattern": "bricks"})")}}, "--steps 1",
     "member elements[0].size must be positive (at least 0.01) and at most 1000", 2, "arenas/map1.json"},
    {"ArenaHugeBuilding", {{"asset.json", arenaWith(R"({"type": "decor", "preset": "building", "size": [1e4, 1e4]})")}},
     "--steps 1", "member elements[0].size must be positive", 2, "arenas/map1.json"},
    {"ArenaLayerTruncatedIntoRange", {{"asset.json", arenaWith(R"({"type": "block", "layer": 4294967300})")}},
     "--steps 1", "member elements[0].layer must be a whole number from 0 to 31", 2, "arenas/map1.json"},
    {"ArenaSpikesBeyondAFloat", {{"asset.json", arenaWith(R"({"type": "lethal", "hazard": "spikes", "size": [3e38, 1e39]})")}},
     "--steps 1", "member elements[0].size must be positive", 2, "arenas/map1.json"},
    {"ArenaNameWithANewline", {{"asset.json", arenaWith(R"({"type": "block", "fill": "$a\nb"})")}}, "--steps 1",
     R"(member elements[0].fill names "$a\nb", which the palette does not define)", 2, "arenas/map1.json"},
    // Tuning and sounds.
    {"TuningBeyondADouble", {{"asset.json", R"({"speed": 1e400})"}}, "--steps 1",
     "tuning/fighter.json: member speed is a number beyond the range of a double", 2, "tuning/fighter.json"},
    {"SoundBeyondADouble", {{"asset.json", R"({"sounds": {"a": {"voices": [{"freq": -1e400}]}}})"}}, "--steps 1",
     "sounds.json: member sounds.a.voices[0].freq is a number beyond the range of a double", 2, "sounds.json"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(kBadRuns),
                         [](const ::testing::TestParamInfo<BadRun>& info) { return std::string(info.param.name); });

// A damaged or edited store never crashes the game: out-of-range values read as their defaults.
class BadStore : public scenario::BinaryRun {};

TEST_F(BadStore, OutOfRangeValuesFallBackToTheirDefaults) {
    {
        // Writes to the data folder that `run` passes to the game; the inner block ends the
        // store's life before the game starts.
        engine::SettingsStore store;
        store.open(engine::SettingsStore::fileIn(path("data")));
        store.setInt("AiLevel", 50000);
        // The largest 32-bit int: counting one more battle on top of it would overflow.
        store.setInt("TotalBattle", 2147483647);
        store.setInt("WinNum", 2147483647);
        store.save();
    }
    write("s.json", R"([{"step": 30, "tap": {"name": "1 PLAYER"}}])");
    const Result r = run("--steps 400 --seed 3 --input '" + path("s.json") + "' --log '" + path("log.txt") + "'");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    const std::string log = read(path("log.txt"));
    // Only AiLevel's fallback is looked up in the log; for the two counters the test asks no more
    // than a status of 0.
    EXPECT_NE(log.find("settings: AiLevel holds 50000, outside 1..9; using 1"), std::string::npos) << log;
}

// Headless runs end on SIGTERM or SIGINT as a quit does: the dump is written and the status is 0.
class StopSignal : public scenario::BinaryRun {};

TEST_F(StopSignal, EndsAHeadlessRunCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        // Each signal gets a dump file of its own, so the second round cannot pass on the dump of
        // the first.
        const std::string dump = path(sig == SIGTERM ? "term.json" : "int.json");
        const std::string data = path("data");
        // Forks by hand because `run` waits for the game to end and gives no process id to signal.
        // No --steps is passed, so the signal is what ends the run.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // `execl` returns only when it fails. `_exit` then ends the child at once, so that it does
        // not carry on as a second copy of the test program, and the 127 fails the status check
        // below.
        if (pid == 0) {
            ::execl(FLAILFALL_BINARY, FLAILFALL_BINARY, "--headless", "--scene", "core demo", "--dump", dump.c_str(),
                    "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Let it get into the endless loop; a signal during start-up ends the run the same way.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        ::kill(pid, sig);
        int raw = 0;
        ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
        // Tells a game that left by itself from one killed by the signal's default action, which
        // has no exit status to read.
        ASSERT_TRUE(WIFEXITED(raw)) << "killed by signal " << WTERMSIG(raw);
        EXPECT_EQ(WEXITSTATUS(raw), 0);
        // With exceptions off, bad text gives a discarded value. A missing dump reads as empty
        // text and ends the same way, so the next line can name the signal.
        const auto doc = nlohmann::json::parse(read(dump), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "no dump after signal " << sig;
        EXPECT_EQ(doc["scene"], "core demo");
        EXPECT_GT(doc["step"].get<long>(), 0);
    }
}

}  // namespace
