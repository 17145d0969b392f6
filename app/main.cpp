// Pitchside: starts the game in a window, or runs it without one. `pitchside --help` and
// `pitchside MODE --help` list the modes and their flags (app/CommandLine.cpp).
#include <algorithm>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "content/Runtime.h"
#include "content/Simulation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/match/Autopilot.h"
#include "game/match/PlayerControl.h"

namespace {

// Turns the autopilot on for the human side of every match that loads.
class DemoDriver : public engine::Component {
  public:
    void OnUpdate() override {
        if (auto* player = engine::FindObjectOfType<PlayerControl>())
            if (auto* pilot = player->GetComponent<Autopilot>(); pilot && !pilot->enabled())
                pilot->SetEnabled(true);
    }
};

int RunWindow(bool demo, engine::PlatformOptions options, const std::string& firstScene) {
    engine::SdlPlatform platform(options);
    if (!platform.Init()) return 1;
    // A capture run makes no sound.
    if (options.capturePath.empty()) engine::Audio::Install(engine::SdlAudio::Open());
    {
        Runtime rt;
        engine::Audio::AttachTo(rt.engine.hooks());
        engine::RenderSystem render;
        render.Install(rt.engine, platform.renderer());
        render.AddOverlay([&rt](engine::IRenderer& r) { rt.ui.Draw(r); });
        rt.engine.sceneManager().LoadScene(firstScene);
        if (demo) {
            rt.engine.Tick(0);
            engine::GameObject* driver = rt.engine.CreateGameObject("Demo");
            engine::DontDestroyOnLoad(driver);
            driver->AddComponent<DemoDriver>();
        }
        int code = platform.Run(rt.engine);
        rt.engine.sceneManager().UnloadAll();
        engine::Audio::Install(nullptr);
        return code;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (cl.exitCode) return *cl.exitCode;
    switch (cl.mode) {
        case RunMode::Play:
            return RunWindow(false, {}, "Startup");
        case RunMode::Demo:
            return RunWindow(true, {}, "Startup");
        case RunMode::Sim:
            return RunSimulation(cl.sim, std::cout);
        case RunMode::Capture: {
            engine::PlatformOptions options;
            options.capturePath = cl.capture.out;
            options.width = cl.capture.width;
            options.height = cl.capture.height;
            // The seconds are range-checked, so the frame count fits an int.
            options.captureFrames = std::max(1, static_cast<int>(cl.capture.seconds * 60));
            return RunWindow(cl.capture.demo, options, cl.capture.scene);
        }
    }
    return 0;
}
