/*
 * Runs the built game binary as a child process and judges it by what it leaves behind: exit
 * status, stderr text, the JSON dump and the log. The fixture gives each test a folder of its own;
 * `run` puts the save data and the captured stderr there, and the tests name their input and
 * output files inside it through `path`. An input script has to be written before the run that
 * names it, and the outputs are read back with `read` afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string stderrText;
};

// Runs the game binary with the given arguments in a fresh temporary folder.
class AutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test's name
        // keeps the tests of one program apart. A folder left under a reused id is removed first,
        // so no old dump can pass for a new one.
        dir = fs::temp_directory_path() / ("flailfall-auto-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult run(const std::string& args) {
        const std::string err = (dir / "stderr.txt").string();
        // The paths are quoted here, but `args` goes to the shell as it is, so callers quote
        // values with spaces themselves. Each run overwrites stderr.txt, while the data folder
        // carries over to later runs of the same test.
        const std::string cmd = std::string(FLAILFALL_BINARY) + " --headless --data-dir '" + (dir / "data").string() +
                                "' " + args + " 2>'" + err + "'";
        int raw = std::system(cmd.c_str());
        // `system` gives a wait status, not the exit code: on Linux an exit with 2 comes back as
        // 512, from which WEXITSTATUS takes the 2.
        return {WEXITSTATUS(raw), read(err)};
    }
    static std::string read(const fs::path& p) {
        // A file that cannot be opened reads as an empty string, not as an error.
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(AutomationTest, DumpSetAndLogOfTheDemoScene) {
    RunResult r = run("--scene 'core demo' --steps 60 --seed 5 --set DemoSpinner.speed=30 --dump " + path("d.json") +
                " --log " + path("log.txt"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    auto dump = nlohmann::json::parse(read(dir / "d.json"));
    EXPECT_EQ(dump["scene"], "core demo");
    EXPECT_EQ(dump["step"], 60);
    // The checks in the loop run only for objects that are found; these flags turn a missing
    // object into a failure.
    bool sawSpinner = false, sawHidden = false;
    for (const auto& o : dump["objects"]) {
        if (o["path"] == "Demo/Spinner A") {
            sawSpinner = true;
            EXPECT_EQ(o["components"]["DemoSpinner"]["speed"], 30.0) << "--set reaches the first component";
            EXPECT_EQ(o["components"]["DemoSpinner"]["steps"], 60);
            EXPECT_NEAR(o["rotation"].get<double>(), 36.0, 1e-3);  // 30 deg/s for 1.2 s
        }
        if (o["path"] == "Demo/Spinner B/Hidden") {
            sawHidden = true;
            EXPECT_EQ(o["active"], false);
            EXPECT_EQ(o["tag"], "efface");
        }
    }
    EXPECT_TRUE(sawSpinner);
    EXPECT_TRUE(sawHidden) << "inactive objects are dumped too";
    EXPECT_NE(read(dir / "log.txt").find("DemoSpinner Spinner A speed 30"), std::string::npos);
}

TEST_F(AutomationTest, InputScriptDrivesTouchesKeysSticksAndTaps) {
    // At 0.02 s a step, time 0.1 is step 5, so Space goes down before its release at step 6.
    std::ofstream(dir / "in.json") << R"([
        {"step": 2, "touch": {"id": 0, "phase": "began", "x": 100, "y": 50}},
        {"step": 4, "touch": {"id": 0, "phase": "ended", "x": 100, "y": 50}},
        {"time": 0.1, "key": {"name": "Space", "down": true}},
        {"step": 6, "key": {"name": "Space", "down": false}},
        {"step": 10, "stick": {"side": "left", "x": 1, "y": 0}},
        {"step": 20, "stick": {"side": "left", "release": true}},
        {"step": 25, "tap": {"name": "Button"}}])";
    RunResult r = run("--scene 'core demo' --steps 40 --input " + path("in.json") + " --dump " + path("d.json") +
                      " --log " + path("log.txt"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    auto dump = nlohmann::json::parse(read(dir / "d.json"));
    nlohmann::json counter;
    for (const auto& o : dump["objects"])
        if (o["components"].contains("DemoInputCounter")) counter = o["components"]["DemoInputCounter"];
    ASSERT_FALSE(counter.is_null());
    EXPECT_EQ(counter["touchesBegan"], 2) << "the touch and the tap, each seen once";
    EXPECT_EQ(counter["keysPressed"], 1);
    EXPECT_EQ(counter["stepsWithStick"], 10) << "held from step 10 until the release at step 20";
    // The tap lands on the button's centre: world (3, 2) through the demo camera at 1280 x 720.
    EXPECT_NEAR(counter["lastTouch"][0].get<double>(), 856, 1);
    // The picture's centre is (640, 360) and a world unit is 72 px here: 640 + 3 * 72 = 856 and
    // 360 + 2 * 72 = 504, with y growing upwards.
    EXPECT_NEAR(counter["lastTouch"][1].get<double>(), 504, 1);
    const std::string log = read(dir / "log.txt");
    EXPECT_NE(log.find("touch began at 100,50"), std::string::npos);
    EXPECT_NE(log.find("key Space"), std::string::npos);
}

TEST_F(AutomationTest, SameSeedSameRunDifferentSeedDifferentRun) {
    ASSERT_EQ(run("--scene 'core demo' --steps 100 --seed 9 --dump " + path("a.json")).status, 0);
    ASSERT_EQ(run("--scene 'core demo' --steps 100 --seed 9 --dump " + path("b.json")).status, 0);
    ASSERT_EQ(run("--scene 'core demo' --steps 100 --seed 10 --dump " + path("c.json")).status, 0);
    EXPECT_EQ(read(dir / "a.json"), read(dir / "b.json"));
    EXPECT_NE(read(dir / "a.json"), read(dir / "c.json"));
}

TEST_F(AutomationTest, DumpEveryWritesAnArrayOfFrames) {
    ASSERT_EQ(run("--scene 'core demo' --steps 30 --dump-every 10 --dump " + path("e.json")).status, 0);
    auto frames = nlohmann::json::parse(read(dir / "e.json"));
    ASSERT_TRUE(frames.is_array());
    // Frames fall at steps 10, 20 and 30; the end of the run adds no further one.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[2]["step"], 30);
}

TEST_F(AutomationTest, BadInputGivesOneLineAndNonZeroStatus) {
    std::ofstream(dir / "bad.json") << R"([{"step": 1, "key": {"name": "A"}}])";
    struct Case {
        std::string args;
        std::string expected;
    };
    const Case cases[] = {
        {"--steps x", "--steps needs a whole number"},
        {"--scene 'no such scene' --steps 1", "unknown scene"},
        {"--input " + path("missing.json"), "cannot be read"},
        {"--input " + path("bad.json"), "member [0].key.down is missing"},
    };
    for (const auto& c : cases) {
        RunResult r = run(c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.stderrText.find(c.expected), std::string::npos) << c.args << " -> " << r.stderrText;
    }
}

}  // namespace
