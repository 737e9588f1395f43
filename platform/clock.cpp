/*
 * Gives the local time, either from the machine or from a pinned start plus the run's real time,
 * and converts between text and std::tm. parseLocal() yields a value that startAt() can pin;
 * localNow() then counts on from it until unpin().
 */
#include "platform/clock.h"

#include <charconv>
#include <cmath>

#include "engine/core/time.h"

namespace platform {
namespace {

// Empty means the machine's clock is used.
std::optional<std::time_t> gStart;

// 2024 and 2000 are leap years, 1900 is not.
bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, as it indexes the table.
    return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

bool digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    // from_chars alone would accept a minus sign or stop early at a letter, as in "1x".
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return std::from_chars(text.data() + at, text.data() + at + count, out).ec == std::errc{};
}

}  // namespace

std::tm Clock::localNow() {
    std::time_t now = std::time(nullptr);
    // Rounded down, so the pinned second lasts until a full second of the run has passed.
    if (gStart) now = *gStart + static_cast<std::time_t>(std::floor(engine::Time::realtimeSinceStartup()));
    std::tm out{};
    localtime_r(&now, &out);
    return out;
}

void Clock::startAt(const std::tm& localStart) {
    // mktime() rewrites its argument, hence the copy.
    std::tm copy = localStart;
    copy.tm_isdst = -1;  // let the zone's rules say whether summer time applies
    gStart = std::mktime(&copy);
}

void Clock::unpin() { gStart.reset(); }

std::optional<std::tm> Clock::parseLocal(std::string_view text) {
    // The length is tested first, which keeps the indexes after it inside the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day) ||
        !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) || !digits(text, 17, 2, second))
        return std::nullopt;
    // The month is checked before daysIn() uses it. 2023-02-29 is refused, 2024-02-29 passes.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > daysIn(month, year) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return t;
}

std::string Clock::shortDate(const std::tm& local) {
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_year + 1900);
}

}  // namespace platform
