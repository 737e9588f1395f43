#pragma once
#include <cstdint>

namespace game {

// The coin balance: `coin` in memory for the whole process, "COIN" its durable copy. Writers
// change `coin` and call UpCoin; pay and charge do both and keep the balance within 0..INT32_MAX.
class CoinManager {
public:
    CoinManager() = delete;

    static inline std::int32_t coin = 0;

    static void GetCoin();   // coin = "COIN" (0 when absent)
    static void UpCoin();    // "COIN" = coin, saved at once
    static bool CheckBuy(std::int32_t price) { return coin >= price; }

    // Adds n coins (saturating, never below zero) and saves.
    static void pay(std::int64_t n);
    // Takes `price` and saves when the balance covers it; otherwise changes nothing.
    static bool charge(std::int32_t price);
};

}  // namespace game
