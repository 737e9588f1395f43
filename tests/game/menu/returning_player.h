#pragma once
#include <string>

#include "game/economy/saved_keys.h"
#include "platform/clock.h"

namespace menu_test {

// Pins the clock and makes the store a player's who launched before and claimed today's daily
// reward, so the menu opens on the title with no panel over it. The caller unpins the clock.
inline void seedReturningPlayer(const char* localNow) {
    using namespace game;
    platform::Clock::startAt(*platform::Clock::parseLocal(localNow));
    const std::tm today = platform::Clock::localNow();
    write(keys::firstTime, 1);
    write(keys::dayCount, 1);
    write(keys::dayLate, today.tm_mday);
    write(keys::monthLate, today.tm_mon + 1);
    write(keys::yearLate, today.tm_year + 1900);
    write(dailyDayKey("DAY 1"), 1);
    saveSettings();
}

}  // namespace menu_test
