#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one engine generator. Integer ranges exclude the upper end (range) unless asked
// inclusively (rangeInclusive, the a…b ranges); float ranges include both ends.
class Random {
public:
    static void setSeed(std::uint64_t seed);
    static int range(int minInclusive, int maxExclusive);
    static int rangeInclusive(int minInclusive, int maxInclusive);
    static float range(float minInclusive, float maxInclusive);
    static float value();  // 0..1 inclusive
    static std::mt19937_64& generator();
};

}  // namespace engine
