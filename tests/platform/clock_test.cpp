/*
 * Checks that a pinned clock starts at the given local time and moves on with the engine's real
 * time, and that the text parser accepts only real dates in one format. The pin is static, so the
 * fixture takes it off after each test.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/device.h"

namespace {

using platform::Clock;

class PinnedClock : public ::testing::Test {
protected:
    PinnedClock() { engine::Engine::resetTime(); }
    ~PinnedClock() override { Clock::unpin(); }
    // Real time of the run, as headless frames count it.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 3 seconds give 180.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) eng.headlessFrame();
    }
    engine::Engine eng;
};

TEST_F(PinnedClock, StartsWhereItIsPinnedAndMovesOnWithTheRunsRealTimeAcrossTheDateLine) {
    Clock::startAt(*Clock::parseLocal("2026-12-31T23:59:58"));
    std::tm t = platform::Device::localNow();
    EXPECT_EQ(t.tm_year + 1900, 2026);
    EXPECT_EQ(t.tm_mday, 31);
    EXPECT_EQ(t.tm_sec, 58);
    // 23:59:58 plus 3 seconds is 00:00:01 on the next day, which here also changes month and year.
    run(3);
    t = Clock::localNow();
    EXPECT_EQ(t.tm_year + 1900, 2027);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(t.tm_sec, 1);
    EXPECT_EQ(Clock::shortDate(t), "1/1/2027");
}

// 2000 is a leap year because 400 divides it; 1900 is not.
TEST(ClockText, ReadsOnlyRealLocalTimesInTheOneFormat) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"2026-01-31T00:00:00", true},  {"2028-02-29T12:30:59", true},  {"2000-02-29T00:00:00", true},
        {"2026-02-29T12:00:00", false}, {"1900-02-29T12:00:00", false}, {"2026-04-31T12:00:00", false},
        {"2026-00-10T12:00:00", false}, {"2026-01-10T23:60:00", false}, {"2026-01-10T23:00:61", false},
        {"26-01-10T12:00:00", false},   {"2026-01-10", false},          {"2026-01-10T12:00:0x", false},
        {"+026-01-10T12:00:00", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Clock::parseLocal(c.text).has_value(), c.valid) << c.text;
}

}  // namespace
