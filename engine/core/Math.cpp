/*
 * Parses a hex colour into floats from 0 to 1, falling back to white.
 */
#include "engine/core/Math.h"

#include <cstdio>
#include <cstring>

namespace engine {

Color Color::FromHex(const char* hex) {
    if (!hex || hex[0] != '#') return White();
    size_t len = std::strlen(hex + 1);
    unsigned r = 255, g = 255, b = 255, a = 255;
    if (len == 6) {
        if (std::sscanf(hex + 1, "%2x%2x%2x", &r, &g, &b) != 3) return White();
    } else if (len == 8) {
        if (std::sscanf(hex + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) != 4) return White();
    } else {
        return White();
    }
    // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha left at 255, so opaque.
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

}  // namespace engine
