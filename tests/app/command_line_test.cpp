/*
 * Checks the two parsers that feed an automated run, one for command-line arguments and one for
 * the JSON input script. Both are called directly on text held in the tests, so no game is
 * started. The command line reports failure in its result's error string; the script returns an
 * empty result and fills an error string passed in by the caller. Accepted input is compared value
 * by value. For bad arguments any message will do, while the script's messages are compared word
 * for word, so rewording one there means changing its row here.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/input_script.h"

namespace {

TEST(CommandLine, ParsesTheAutomationOptions) {
    auto r = app::parseCommandLine({"--headless", "--scene", "duel 1", "--seed", "7", "--steps", "600", "--set",
                                    "Skirmish.GameManager.map=5", "--screenshot", "120:/tmp/a.png", "--dump-every",
                                    "10", "--dump", "d.json", "--window", "1920x1080"});
    // Stops the test on a failed parse, because the optional seed and steps are dereferenced
    // below.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.scene, "duel 1");
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(*r.options.steps, 600);
    ASSERT_EQ(r.options.sets.size(), 1u);
    // The type name contains a dot itself, so the split falls at the last dot before the equals
    // sign: Skirmish.GameManager, then map, then 5.
    EXPECT_EQ(r.options.sets[0].type, "Skirmish.GameManager");
    EXPECT_EQ(r.options.sets[0].field, "map");
    EXPECT_EQ(r.options.sets[0].value, "5");
    EXPECT_EQ(r.options.screenshots[0].step, 120);
    EXPECT_EQ(r.options.windowWidth, 1920);
    EXPECT_FALSE(r.options.now);

    r = app::parseCommandLine({"--now", "2028-02-29T23:59:30"});
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.options.now);
    // std::tm counts years from 1900 and months from 0, so 2028-02-29 is stored as 128, 1 and 29.
    // The date exists only because 2028 is a leap year.
    EXPECT_EQ(r.options.now->tm_year, 128);
    EXPECT_EQ(r.options.now->tm_mon, 1);
    EXPECT_EQ(r.options.now->tm_mday, 29);
    EXPECT_EQ(r.options.now->tm_hour, 23);
    EXPECT_EQ(r.options.now->tm_sec, 30);
}

TEST(CommandLine, RejectsBadArgumentsWithAClearMessage) {
    // Each row is one whole command line that must fail. Among them are missing or empty values,
    // numbers that are not finite, --steps given together with --seconds, and times that nearly
    // fit the format. 2026 is not a leap year, so its 29 February is refused although 2028's is
    // accepted above.
    const std::vector<std::vector<std::string>> bad = {
        {"--steps", "ten"}, {"--steps", "5", "--seconds", "2"}, {"--set", "map=5"}, {"--screenshot", "x.png"},
        {"--frobnicate"},   {"--scene"},                        {"--window", "10x10"},
        {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "-1"}, {"--seconds", "1e400"},
        {"--data-dir", ""}, {"--input", ""}, {"--dump", ""}, {"--log", ""}, {"--window", "99999x99999"},
        {"--now"}, {"--now", "2026-02-29T10:00:00"}, {"--now", "2026-13-01T10:00:00"}, {"--now", "2026-1-01T10:00:00"},
        {"--now", "2026-01-01 10:00:00"}, {"--now", "2026-01-01T24:00:00"}, {"--now", "2026-01-01T10:00:00Z"}};
    for (const auto& args : bad) EXPECT_NE(app::parseCommandLine(args).error, "") << args[0];
}

TEST(InputScript, ReadsEveryEventKind) {
    std::string err;
    auto s = app::parseInputScript(R"([
        {"step": 1, "touch": {"id": 0, "phase": "began", "x": 10, "y": 20}},
        {"time": 0.5, "key": {"name": "Space", "down": true}},
        {"step": 3, "stick": {"side": "left", "x": 1, "y": 0}},
        {"step": 9, "stick": {"side": "left", "release": true}},
        {"step": 4, "tap": {"name": "Go"}},
        {"step": 5, "scroll": {"x": 640, "y": 300, "dy": -2}}])",
                                   "in.json", err);
    ASSERT_TRUE(s) << err;
    // Events keep the order they are written in: the release at step 9 stays at index 3, ahead of
    // the tap at step 4.
    ASSERT_EQ(s->events.size(), 6u);
    EXPECT_EQ(s->events[1].kind, app::InputEvent::Kind::Key);
    EXPECT_DOUBLE_EQ(*s->events[1].time, 0.5);
    EXPECT_EQ(s->events[3].kind, app::InputEvent::Kind::StickRelease);
    EXPECT_EQ(s->events[4].tapName, "Go");
    EXPECT_EQ(s->events[5].kind, app::InputEvent::Kind::Scroll);
    EXPECT_EQ(s->events[5].dy, -2);
    EXPECT_EQ(s->events[5].dx, 0) << "a missing notch count is none";
    EXPECT_EQ(s->events[5].x, 640);
}

TEST(InputScript, NamesTheFileAndTheOffendingMember) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // Messages give the path to the member, with the event's index counted from 0. The large
    // values show that ranges are checked before narrowing: 1e39 fits a double but not a float,
    // and 4294967296000000000000 is a multiple of 2^32, so its low 32 bits are all zero and could
    // pass for step 0.
    const Case cases[] = {
        {R"([{"step": 1, "touch": {"id": 0, "phase": "began", "x": 10}}])", "in.json: member [0].touch.y is missing"},
        {R"([{"touch": {}}])", "in.json: member [0] needs a step or a time"},
        {R"([{"step": 1, "stick": {"side": "up", "x": 1, "y": 0}}])", "in.json: member [0].stick.side must be left or right"},
        {R"({"step": 1})", "in.json: must be a JSON array of events"},
        {R"([{"step": 1e400, "tap": {"name": "Go"}}])", "in.json: member [0].step is a number beyond the range of a double"},
        {R"([{"step": 4294967296000000000000, "tap": {"name": "Go"}}])", "in.json: member [0].step must be a whole number from 0 to 1000000000"},
        {R"([{"step": -1, "tap": {"name": "Go"}}])", "in.json: member [0].step must be a whole number from 0 to 1000000000"},
        {R"([{"time": 1e300, "tap": {"name": "Go"}}])", "in.json: member [0].time must be a number of seconds from 0 to 10000000"},
        {R"([{"step": 1, "touch": {"id": 1e10, "phase": "began", "x": 1, "y": 1}}])", "in.json: member [0].touch.id must be a whole number from 0 to 8"},
        {R"([{"step": 1, "touch": {"id": -1, "phase": "began", "x": 1, "y": 1}}])", "in.json: member [0].touch.id must be a whole number from 0 to 8"},
        {R"([{"step": 1, "touch": {"id": 0.5, "phase": "began", "x": 1, "y": 1}}])", "in.json: member [0].touch.id must be a whole number from 0 to 8"},
        {R"([{"step": 1, "touch": {"id": 0, "phase": "began", "x": 1e39, "y": 1}}])", "in.json: member [0].touch.x must be a number from -100000 to 100000"},
        {R"([{"step": 1, "stick": {"side": "left", "x": 0, "y": -1e39}}])", "in.json: member [0].stick.y must be a number from -1 to 1"},
        {R"([{"step": 1, "stick": {"side": "left", "x": "1", "y": 0}}])", "in.json: member [0].stick.x must be a number from -1 to 1"},
        {R"([{"step": 1, "scroll": {"x": 1, "dy": 1}}])", "in.json: member [0].scroll.y is missing"},
        {R"([{"step": 1, "scroll": {"x": 1, "y": 1, "dy": 1e9}}])", "in.json: member [0].scroll.dy must be a number from -1000 to 1000"},
        {R"([{"step": 1, "scroll": 3}])", "in.json: member [0].scroll must be an object"},
        {R"([{"step": 1, "tap": {"name": "Go"}, "scroll": {"x": 1, "y": 1}}])", "in.json: member [0] needs exactly one of touch, key, stick, tap or scroll"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string err;
        EXPECT_FALSE(app::parseInputScript(c.text, "in.json", err));
        EXPECT_EQ(err, c.expected);
    }
}

}  // namespace
