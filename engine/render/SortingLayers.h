#pragma once
#include <string>
#include <string_view>

namespace engine {

// Named sorting layers: a renderer's sortingLayer is the layer's value, drawn from low to high.
// The built-in ones are "Background" < "Default" < "Foreground" < "Effects".
class SortingLayers {
  public:
    static constexpr int BACKGROUND = -100;
    static constexpr int DEFAULT = 0;
    static constexpr int FOREGROUND = 100;
    static constexpr int EFFECTS = 200;

    // The value of a named layer; an unknown name logs a warning and reads as "Default".
    static int ValueOf(std::string_view name);
    static bool Has(std::string_view name);
    // Adds or moves a layer (scene data may define its own between the built-in ones).
    static void Add(std::string name, int value);
    /// Back to the built-in layers only (a new process, or a test starting over).
    static void Reset();
};

}  // namespace engine
