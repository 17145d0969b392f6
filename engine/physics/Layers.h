#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Named collision layers, 0..31. Layer 0 is "Default"; other names are registered on first use, so
// scene data can simply ask for "Ball" or "Player". GameObject::layer holds the index.
class Layers {
  public:
    static constexpr int COUNT = 32;
    static constexpr uint32_t ALL = 0xFFFFFFFFu;

    // The layer of that name, registering it in the first free slot; -1 for an empty name or when
    // all 32 slots are taken (logged).
    static int NameToLayer(std::string_view name);
    // "" for a layer with no name or an index out of range.
    static std::string LayerToName(int layer);
    // Bit mask of the named layers (registering them), for queries.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool IsValid(int layer) { return layer >= 0 && layer < COUNT; }
};

}  // namespace engine
