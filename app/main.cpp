// Pitchside: starts the game in a window, or runs it without one. `pitchside --help` and
// `pitchside MODE --help` list the modes and their flags (app/CommandLine.cpp).
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "content/ReplayRun.h"
#include "content/Runtime.h"
#include "content/Simulation.h"
#include "content/TournamentSimulation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"
#include "game/match/DemoDriver.h"
#include "game/match/MatchReplay.h"
#include "game/shell/LoadSceneManager.h"

namespace {

// Stages a replay once the game has booted to the home screen: its choices, then its match.
class ReplayStarter : public engine::Component {
  public:
    std::optional<replay::Replay> pending;
    void OnUpdate() override {
        auto* scene = engine::Engine::Get().sceneManager().activeScene();
        if (!pending || !LoadSceneManager::s_Instance() || !scene || scene->name() != "Home") return;
        MatchReplay::ApplyChoices(pending->header);
        MatchReplay::PlayNext(std::move(*pending));
        pending.reset();
        LoadSceneManager::s_Instance()->LoadScene(SceneEnum::Game);
    }
};

int RunWindow(bool demo, engine::PlatformOptions options, const std::string& firstScene,
              std::optional<replay::Replay> replay = std::nullopt) {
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
        // A replay fast-forwards on request.
        rt.engine.hooks().framesPerTick = [] { return MatchReplay::FramesPerTick(); };
        rt.engine.sceneManager().LoadScene(firstScene);
        if (replay) {
            rt.engine.Tick(0);
            engine::GameObject* starter = rt.engine.CreateGameObject("ReplayStarter");
            engine::DontDestroyOnLoad(starter);
            starter->AddComponent<ReplayStarter>()->pending = std::move(replay);
        }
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

// One copy per data folder. False (said to the player) when another copy holds it.
bool LockDataFolder(RunMode mode, std::unique_ptr<engine::DataFolderLock>& lock) {
    const std::string folder = engine::Prefs::DataDirectory();
    if (folder.empty()) return true;  // no folder: the store lives in memory, nothing to share
    if (engine::DataFolderLock::Acquire(folder, lock) != engine::DataFolderLock::Result::HeldElsewhere)
        return true;
    if (mode == RunMode::Play || mode == RunMode::Demo) {
        engine::SdlPlatform::ShowError(
            "Pitchside is already running",
            "Pitchside is already running (data folder " + folder + "). Close the other window first.");
    } else {
        std::cerr << "pitchside: another copy of the game is using the data folder " << folder
                  << "; not starting, so that neither overwrites the other's progress\n";
    }
    return false;
}

// Closes the store, writing what is still pending. A headless run whose progress could not all be
// written says so and fails.
int CloseStore(int code, RunMode mode) {
    auto& prefs = engine::Prefs::Get();
    const bool saved = prefs.Flush();
    const std::string trouble = prefs.Trouble();
    engine::Prefs::Install(nullptr);
    if (saved || mode == RunMode::Play || mode == RunMode::Demo) return code;
    std::cerr << "pitchside: progress could not be saved (" << trouble << ")\n";
    return code == 0 ? EXIT_NOT_SAVED : code;
}

int Run(const CommandLine& cl) {
    switch (cl.mode) {
        case RunMode::Play:
        case RunMode::Demo: {
            engine::PlatformOptions options;
            options.rememberWindow = true;
            return RunWindow(cl.mode == RunMode::Demo, options, "Startup");
        }
        case RunMode::Sim:
            return cl.sim.tournaments ? RunTournamentSimulation(cl.sim, std::cout)
                                      : RunSimulation(cl.sim, std::cout);
        case RunMode::Replay: {
            if (cl.replay.check) return RunReplayCheck(cl.replay.file, std::cout, std::cerr);
            std::string error;
            auto loaded = replay::Load(cl.replay.file, MatchReplay::GameVersion(), error);
            if (!loaded) {
                std::cerr << "pitchside: replay refused: " << error << "\n";
                return 65;
            }
            // Watching leaves the player's own progress alone.
            engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
            return RunWindow(false, {}, "Startup", std::move(loaded));
        }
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

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (cl.exitCode) return *cl.exitCode;
    if (cl.matchSeconds) GameConfig::GAME_TIME = *cl.matchSeconds;
    std::unique_ptr<engine::DataFolderLock> lock;
    if (!LockDataFolder(cl.mode, lock)) return EXIT_ALREADY_RUNNING;
    // Headless runs print their faults (store, data files) on stderr; the rest stays quiet.
    if (cl.mode == RunMode::Sim || cl.mode == RunMode::Capture ||
        (cl.mode == RunMode::Replay && cl.replay.check))
        engine::Log::SetEcho(false, true);
    return CloseStore(Run(cl), cl.mode);
}
