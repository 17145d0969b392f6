#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// Sums and products of counts and coins that stop at the ends of int instead of wrapping round:
// a balance or a counter read from the store may already sit near the limit.
inline int SaturatingAdd(int a, int b) {
    const std::int64_t r = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int SaturatingMul(int a, int b) {
    const std::int64_t r = static_cast<std::int64_t>(a) * b;  // two ints always fit
    return static_cast<int>(
        std::clamp<std::int64_t>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
