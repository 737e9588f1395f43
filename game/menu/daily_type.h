#pragma once

namespace game {

// The kind of reward of a day of the daily track.
enum class DailyType : int { coin = 0, magnet = 1, vane = 2, x2 = 3, character = 4 };

}  // namespace game
