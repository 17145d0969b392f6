#pragma once
#include "engine/core/Math.h"

namespace engine {

// The game's output area in pixels (the letterboxed 16:9 picture, not the window). The render
// system keeps it current from its renderer; cameras and the game's screen-shape logic read it.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;

    static Vec2 Size() { return {static_cast<float>(width), static_cast<float>(height)}; }
    static float Aspect() { return height > 0 ? static_cast<float>(width) / height : 16.f / 9.f; }
    /// The size a process starts with.
    static void Reset() {
        width = 1280;
        height = 720;
    }
    static void Set(Vec2 size) {
        width = static_cast<int>(size.x + 0.5f);
        height = static_cast<int>(size.y + 0.5f);
    }
};

}  // namespace engine
