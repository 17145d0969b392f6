// Pitchside: starts the game in a window, or runs it without one.
//   pitchside                         the game
//   pitchside demo                    the game playing itself (the human side on the autopilot)
//   pitchside sim --matches N --seed S [--level L] [--json]
//   pitchside capture --scene NAME --seconds T --out FILE.png [--width W --height H] [--demo]
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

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

int Usage() {
    std::cerr << "usage: pitchside [demo]\n"
                 "       pitchside sim --matches N --seed S [--level L] [--json]\n"
                 "       pitchside capture --scene Startup|Home|Game --seconds T --out FILE.png "
                 "[--width W] [--height H] [--demo]\n";
    return 64;
}

bool ParseInt(const char* s, long long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return *end == '\0';
}

// Turns the autopilot on for the human side of every match that loads.
class DemoDriver : public engine::Component {
public:
    void OnUpdate() override {
        if (auto* player = engine::FindObjectOfType<PlayerControl>())
            if (auto* pilot = player->GetComponent<Autopilot>(); pilot && !pilot->enabled()) pilot->SetEnabled(true);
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
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode.empty()) return RunWindow(false, {}, "Startup");
    if (mode == "demo") return RunWindow(true, {}, "Startup");
    if (mode == "sim") {
        SimulationOptions opt;
        for (int i = 2; i < argc; ++i) {
            std::string a = argv[i];
            long long v = 0;
            if (a == "--json") {
                opt.json = true;
            } else if ((a == "--matches" || a == "--seed" || a == "--level") && i + 1 < argc && ParseInt(argv[i + 1], v)) {
                ++i;
                if (a == "--matches") opt.matches = static_cast<int>(std::max(0LL, v));
                if (a == "--seed") opt.seed = static_cast<uint64_t>(v);
                if (a == "--level") {
                    if (v < 0 || v > 8) {
                        std::cerr << "--level takes 0 to 8\n";
                        return 64;
                    }
                    opt.level = static_cast<int>(v);
                }
            } else {
                return Usage();
            }
        }
        return RunSimulation(opt, std::cout);
    }
    if (mode == "capture") {
        engine::PlatformOptions options;
        std::string scene = "Game";
        double seconds = 3;
        bool demo = false;
        for (int i = 2; i < argc; ++i) {
            std::string a = argv[i];
            long long v = 0;
            if (a == "--scene" && i + 1 < argc) scene = argv[++i];
            else if (a == "--out" && i + 1 < argc) options.capturePath = argv[++i];
            else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
            else if (a == "--width" && i + 1 < argc && ParseInt(argv[i + 1], v)) options.width = static_cast<int>(v), ++i;
            else if (a == "--height" && i + 1 < argc && ParseInt(argv[i + 1], v)) options.height = static_cast<int>(v), ++i;
            else if (a == "--demo") demo = true;
            else return Usage();
        }
        if (options.capturePath.empty()) return Usage();
        options.captureFrames = std::max(1, static_cast<int>(seconds * 60));
        return RunWindow(demo, options, scene);
    }
    return Usage();
}
