#pragma once
#include <cstdint>

namespace engine {

// Frame timing as the game reads it. Written by the engine loop only.
struct Time {
    static inline float deltaTime = 0;          // game time of this frame (scaled)
    static inline float unscaledDeltaTime = 0;  // real time of this frame
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline double time = 0;          // game time since start
    static inline double unscaledTime = 0;  // real time since start
    static inline int64_t frameCount = 0;
    // True while the fixed-step callbacks and the physics step run (deltaTime reads fixedDeltaTime then).
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        timeScale = 1;
        time = unscaledTime = 0;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
