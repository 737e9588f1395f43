#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device's local date and time. A run can pin where the clock starts (--now, tests); from
// there it advances with the run's real time, so day changes and count-downs can be driven
// headless and reproduce exactly. Unpinned, it is the machine's clock.
class Clock {
public:
    static std::tm localNow();
    // The clock reads `localStart` at real time 0 of the run and moves on with it.
    static void startAt(const std::tm& localStart);
    static void unpin();

    // "YYYY-MM-DDTHH:MM:SS" as a local time; nullopt for anything else (ranges and month
    // lengths checked, leap years included).
    static std::optional<std::tm> parseLocal(std::string_view text);
    // The short date text of the saved "Lastday" ("M/D/YYYY").
    static std::string shortDate(const std::tm& local);
};

}  // namespace platform
