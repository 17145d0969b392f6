// Renders the match screens a player sees into PNGs, without a display:
//   screens [OUT_DIR]   ->  intro.png play.png goal.png golden_goal.png pause.png result.png home.png
// Each screen is reached by playing the real scenes (the human side on the autopilot) and, where
// waiting for chance would take long, by putting the ball where the moment happens.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "content/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"
#include "game/match/Autopilot.h"
#include "game/match/BallController.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/PlayerControl.h"

namespace {
struct Shooter {
    Runtime& rt;
    engine::SdlRenderer& renderer;
    std::string dir;
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) rt.engine.Tick(1.f / 60);
    }
    void Shot(const std::string& name) {
        std::string path = dir + "/" + name + ".png";
        if (renderer.SaveFrame(path)) std::printf("%s\n", path.c_str());
    }
};

void ScoreInto(bool leftGoal) {
    auto* ball = BallController::s_Instance();
    if (!ball || !ball->rb) return;
    ball->rb->WakeUp();
    ball->rb->SetPosition({leftGoal ? -8.3f : 8.3f, -1.5f});
    ball->rb->SetVelocity({leftGoal ? -8.f : 8.f, 0});
}
}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : ".";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::Log::SetEcho(false, true);
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    GameConfig::SetGameMode(GameMode::OneMatch);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    auto renderer = engine::SdlRenderer::CreateOffscreen(1280, 720);
    if (!renderer) return 1;
    engine::Random::Seed(5);
    int code = 0;
    {
        Runtime rt;
        engine::RenderSystem render;
        render.Install(rt.engine, *renderer);
        render.AddOverlay([&rt](engine::IRenderer& r) { rt.ui.Draw(r); });
        Shooter s{rt, *renderer, dir};

        rt.engine.sceneManager().LoadScene("Home");
        s.Run(1.0f);
        s.Shot("home");

        rt.engine.sceneManager().LoadScene("Game");
        s.Run(0.5f);
        s.Shot("intro");
        Runtime::EnableAutopilot();
        s.Run(4.0f);
        s.Shot("play");
        auto* gc = GameController::s_Instance();
        ScoreInto(gc && gc->playerField == EnumsManager::FieldPlay::Right);
        s.Run(0.7f);
        s.Shot("goal");
        s.Run(4.0f);  // the kick-off sequence

        // Level scores at full time: the golden goal.
        ScoreInto(gc && gc->playerField == EnumsManager::FieldPlay::Left);
        s.Run(4.5f);
        if (gc) gc->SetTimeLeft(0.05f);
        s.Run(0.45f);
        s.Shot("golden_goal");

        if (gc) gc->Pause();
        s.Run(0.5f);
        s.Shot("pause");
        if (gc) gc->ButtonResume();
        s.Run(0.4f);

        ScoreInto(gc && gc->playerField == EnumsManager::FieldPlay::Right);
        s.Run(6.f);
        s.Shot("result");
        if (!gc || gc->gameState != GameState::Finish) {
            std::fprintf(stderr, "the match did not finish as scripted\n");
            code = 2;
        }
        rt.engine.sceneManager().UnloadAll();
    }
    renderer.reset();
    SDL_Quit();
    return code;
}
