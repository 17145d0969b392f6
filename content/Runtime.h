#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

// Everything a running game needs besides a window: the engine with physics, tweens, UI routing and
// the game's scenes registered. The window (or a headless run) adds rendering and sound.
struct Runtime {
    engine::Engine engine;
    engine::UiSystem ui;

    Runtime();
    ~Runtime();
    // Ticks at a fixed step until the condition holds or maxSeconds of real (unscaled) time pass.
    template <class F>
    bool RunUntil(F&& done, float maxSeconds, float step = 1.f / 60) {
        for (float t = 0; t < maxSeconds; t += step) {
            if (done()) return true;
            engine.Tick(step);
        }
        return done();
    }
};
