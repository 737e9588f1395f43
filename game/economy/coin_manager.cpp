/*
 * Keeps the balance, its saved copy and the labels in step: pay and charge change the balance,
 * save it, then redraw.
 */
#include "game/economy/coin_manager.h"

#include <algorithm>
#include <limits>

#include "game/economy/coin_label.h"
#include "game/economy/saved_keys.h"

namespace game {

void CoinManager::GetCoin() { coin = std::max(0, readInt(keys::coin)); }

void CoinManager::UpCoin() { writeAndSave(keys::coin, coin); }

void CoinManager::pay(std::int64_t n) {
    // Widened before adding: INT32_MAX plus 5 stays INT32_MAX, and 3 minus 10 gives 0.
    const std::int64_t total = std::clamp<std::int64_t>(static_cast<std::int64_t>(coin) + n, 0,
                                                        std::numeric_limits<std::int32_t>::max());
    coin = static_cast<std::int32_t>(total);
    UpCoin();
    CoinLabel::redrawAll();
}

bool CoinManager::charge(std::int32_t price) {
    // A negative price would pass CheckBuy and add coins.
    if (price < 0 || !CheckBuy(price)) return false;
    coin -= price;
    UpCoin();
    CoinLabel::redrawAll();
    return true;
}

}  // namespace game
