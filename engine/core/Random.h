#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one random source. Integer draws exclude the upper bound, float draws include it,
// as the game's rules expect. Seedable so that simulations and tests repeat exactly.
class Random {
public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return minInclusive + static_cast<int>(Engine()() % span);
    }
    // Float in [min, max].
    static float Range(float minInclusive, float maxInclusive) {
        double u = static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
        return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
    }
    static float Value() { return Range(0.f, 1.f); }

private:
    // Our own generator so that output is the same on every standard library.
    static std::mt19937_64& Engine() {
        static std::mt19937_64 gen(0x5eed);
        return gen;
    }
};

}  // namespace engine
