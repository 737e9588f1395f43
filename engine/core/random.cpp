#include "engine/core/random.h"

namespace engine {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 g{0x5eedf1a11ull};
    return g;
}

void Random::setSeed(std::uint64_t seed) { generator().seed(seed); }

// Our own reductions rather than std distributions, so draws match across standard libraries.
int Random::rangeInclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = generator()(); while (r >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

int Random::range(int lo, int hi) { return hi <= lo ? lo : rangeInclusive(lo, hi - 1); }

float Random::value() {
    // 24 random bits over [0, 2^24] inclusive of both ends.
    const std::uint64_t r = generator()() % ((1ull << 24) + 1);
    return static_cast<float>(static_cast<double>(r) / static_cast<double>(1ull << 24));
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace engine
