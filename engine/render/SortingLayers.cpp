/*
 * Maps layer names to draw values in one process-wide table that starts with the built-in names;
 * lookups, additions and resets all act on it.
 */
#include "engine/render/SortingLayers.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
using LayerTable = std::map<std::string, int, std::less<>>;
LayerTable BuiltIn() {
    return {{"Background", SortingLayers::BACKGROUND},
            {"Default", SortingLayers::DEFAULT},
            {"Foreground", SortingLayers::FOREGROUND},
            {"Effects", SortingLayers::EFFECTS}};
}
LayerTable& Layers() {
    // Built on first use, so a call from another file's static initialisation still finds the
    // built-in names.
    static LayerTable layers = BuiltIn();
    return layers;
}
}  // namespace

void SortingLayers::Reset() {
    Layers() = BuiltIn();
}

int SortingLayers::ValueOf(std::string_view name) {
    auto& layers = Layers();
    // The table's std::less<> lets find compare the string_view directly, without building a
    // std::string.
    if (auto it = layers.find(name); it != layers.end()) return it->second;
    Log::Warning("unknown sorting layer \"" + std::string(name) + "\", using Default");
    return DEFAULT;
}

bool SortingLayers::Has(std::string_view name) {
    return Layers().find(name) != Layers().end();
}

void SortingLayers::Add(std::string name, int value) {
    Layers()[std::move(name)] = value;
}

}  // namespace engine
