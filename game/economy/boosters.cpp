/*
 * Maps a booster type to its saved counter, then reads or raises that counter; an unknown type
 * reads as 0 and can't be added to.
 */
#include "game/economy/boosters.h"

#include <limits>

namespace game {

std::optional<IntKey> boosterKey(int type) {
    switch (type) {
        case kBoosterMagnet: return keys::magnetNum;
        case kBoosterFlyer: return keys::flyerNum;
        case kBoosterX2: return keys::x2Num;
        default: return std::nullopt;
    }
}

int boosterCount(int type) {
    const auto key = boosterKey(type);
    return key ? readInt(*key) : 0;
}

bool addBooster(int type, int count) {
    const auto key = boosterKey(type);
    if (!key) return false;
    // Summed in 64 bits so the addition can't overflow before the clamp; 3 plus -5 stores 0.
    const long long next = static_cast<long long>(readInt(*key)) + count;
    write(*key, static_cast<std::int32_t>(next > std::numeric_limits<std::int32_t>::max()
                                              ? std::numeric_limits<std::int32_t>::max()
                                              : (next < 0 ? 0 : next)));
    return true;
}

}  // namespace game
