#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

#include "game/match/Autopilot.h"

class GameController;
namespace engine {
class Button;
}

// Everything a running game needs besides a window: the engine with physics, tweens, UI routing and
// the game's scenes registered. The window (or a headless run) adds rendering and sound.
struct Runtime {
    engine::Engine engine;
    engine::UiSystem ui;

    Runtime();
    ~Runtime();

    // Loads "Game" (through the scene loader once it exists) and ticks until the new match's
    // controller and HUD are there; nullptr if they never come.
    GameController* LoadMatch();
    // Loads the start-up scene and ticks until it has handed over to the home screen, as the game
    // boots; false if it never does.
    bool BootToHome(float maxSeconds = 30.f);
    // Hands the human's side of the loaded match to the autopilot.
    static void EnableAutopilot(PilotStrength strength = PilotStrength::Default);
    // A press as a pointer would give it: only on an interactable button. False when it was not.
    static bool Press(engine::Button* button);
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
