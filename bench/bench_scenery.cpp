// What the stadium's ambient scenery (crowd swaps, drifting clouds and banners, turning rays,
// twinkles, the opening confetti) costs a match frame: the whole frame of a match in play, with the
// scenery and with it switched off, for each stadium; logic only, and logic plus the headless
// renderer's submission of the world and the HUD.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/collection/DataCommon.h"
#include "game/collection/StadiumManager.h"
#include "game/common/GameConfig.h"
#include "game/match/GameController.h"
#include "game/shell/AudienceByStadium.h"

namespace {

// Leaves the stadium as it was before the scenery: its pictures (the crowd strips too), nothing
// that moves.
void SwitchSceneryOff(engine::GameObject& stadiumParent) {
    for (auto& stadium : stadiumParent.children()) {
        if (auto* crowd = stadium->GetComponent<AudienceByStadium>()) crowd->SetEnabled(false);
        if (auto* ambient = stadium->FindChild("Ambient")) ambient->SetActive(false);
        if (auto* confetti = stadium->FindChild("Confetti")) engine::Destroy(confetti);
    }
}

bool InPlay() {
    return GameController::s_Instance()->gameState == GameState::Start;
}

// Args: stadium index, scenery on (1) or off (0), with the renderer's submission (1) or not (0).
void BM_MatchFrameScenery(benchmark::State& state) {
    engine::Log::SetEcho(false, false);
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    GameConfig::SetGameMode(GameMode::OneMatch);
    const int stadium = static_cast<int>(state.range(0));
    const bool scenery = state.range(1) != 0;
    const bool render = state.range(2) != 0;
    engine::Random::Seed(13);
    Runtime rt;
    engine::HeadlessRenderer renderer({1920, 1080});
    engine::RenderSystem system;
    if (render) {
        system.Install(rt.engine, renderer);
        system.AddOverlay([&rt](engine::IRenderer& r) { rt.ui.Draw(r); });
    }
    auto start = [&] {
        if (auto* data = DataCommon::s_Instance())
            if (auto* stadiums = data->GetSkinByType<StadiumManager>()) stadiums->SetCurrentIndex(stadium);
        rt.LoadMatch();
        Runtime::EnableAutopilot();
        rt.RunUntil(InPlay, 10.f);
        if (!scenery)
            if (auto* parent = GameController::s_Instance()->stadiumParent.get()) SwitchSceneryOff(*parent);
    };
    // The first load builds the catalogue; the stadium is chosen for the second.
    rt.LoadMatch();
    start();
    for (auto _ : state) {
        rt.engine.Tick(engine::Time::fixedDeltaTime);  // one physics step per frame
        if (!InPlay()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    if (auto* parent = GameController::s_Instance()->stadiumParent.get())
        if (!parent->children().empty()) state.SetLabel(parent->children().front()->name);
    state.counters["drawCalls"] = render ? static_cast<double>(renderer.calls().size()) : 0;
    engine::Prefs::Install(nullptr);
}
BENCHMARK(BM_MatchFrameScenery)
    ->ArgNames({"stadium", "scenery", "render"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
