/*
 * Keeps one process-wide table of layer names. Looking up an unknown name claims a slot, also
 * through GetMask, so indices depend on the order in which names are first used.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) {
        Log::Warning("Layers: empty layer name");
        return -1;
    }
    auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (names[i] == name) return i;
    // An empty string marks a free slot, which is why empty names are refused above.
    for (int i = 1; i < COUNT; ++i)
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    Log::Error("Layers: no free layer for \"" + std::string(name) + "\"");
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return IsValid(layer) ? Names()[layer] : std::string();
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    // Layers 1 and 3 give binary 1010, or 10; a name without a layer adds no bit.
    uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); IsValid(l)) mask |= 1u << l;
    return mask;
}

}  // namespace engine
