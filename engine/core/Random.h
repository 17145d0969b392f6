#pragma once
#include <cstdint>
#include <random>

namespace engine {

// One stream of random draws. Integer draws exclude the upper bound, float draws include it, as
// the game's rules expect. Our own generator so that output is the same on every standard library.
class RandomStream {
  public:
    explicit RandomStream(uint64_t seed = 0x5eed) : m_Gen(seed) {}
    void Seed(uint64_t seed) { m_Gen.seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return minInclusive + static_cast<int>(m_Gen() % span);
    }
    // Float in [min, max].
    float Range(float minInclusive, float maxInclusive) {
        double u = static_cast<double>(m_Gen() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
        return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
    }
    float Value() { return Range(0.f, 1.f); }
    uint64_t Next() { return m_Gen(); }

  private:
    std::mt19937_64 m_Gen;
};

// The game's one shared random source. Seedable so that simulations, tests and replays repeat
// exactly; whatever must not disturb the match's draws keeps a RandomStream of its own.
class Random {
  public:
    static void Seed(uint64_t seed) { Stream().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return Stream().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Stream().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Stream().Value(); }
    static uint64_t Next() { return Stream().Next(); }

  private:
    static RandomStream& Stream() {
        static RandomStream stream;
        return stream;
    }
};

}  // namespace engine
