// Shop costs: the frame that builds every tab's widgets, a frame of the open shop, and the store
// writes of one purchase (the coins and the catalogue record, in one commit or in two).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/CatalogueLoader.h"
#include "content/ShopPanel.h"
#include "content/UiKit.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/collection/ShopManager.h"
#include "game/shell/UIController.h"

using namespace engine;

namespace {

// The shop panel over the shipped catalogue, drawn headless at 1920 x 1080.
struct ShopScene {
    Engine engine;
    UiSystem ui;
    HeadlessRenderer renderer{{1920, 1080}};
    RenderSystem render;
    UIController* panel = nullptr;
    ShopManager* shop = nullptr;

    ShopScene() {
        Log::SetEcho(false, false);
        Prefs::Install(std::make_unique<MemoryPreferenceStore>());
        Canvas::SetOutputSize({1920, 1080});
        ui.Install(engine);
        TweenManager::Install(engine);
        render.Install(engine, renderer);
        render.AddOverlay([this](IRenderer& r) { ui.Draw(r); });
        Scene& scene = engine.sceneManager().CreateLiveScene("Shop");
        BuildDataCommon(*scene.CreateGameObject("DataCommon"), Assets::ReadText(CATALOGUE_FILE), {});
        panel = BuildShopPanel(scene, MakeCanvas(scene, "Canvas")->gameObject());
        shop = ShopManager::Instance();
        panel->gameObject().SetActive(true);
    }
    ~ShopScene() { Prefs::Install(nullptr); }
    void Tick() { engine.Tick(1.f / 60.f); }
};

// The frame on which the 35 item widgets are made and filled (a second after the shop starts).
void BM_ShopBuildFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto s = std::make_unique<ShopScene>();
        double seconds = 0;
        while (s->shop->listItemShop[0].itemShop.empty()) {
            auto start = std::chrono::steady_clock::now();
            s->Tick();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ShopBuildFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole frame (update, layout, headless draw) with the shop open on the heads tab.
void BM_ShopOpenFrame(benchmark::State& state) {
    ShopScene s;
    for (int i = 0; i < 80; ++i) s.Tick();
    s.shop->ActiveCurrentTab(static_cast<int>(ElementType::Character));
    for (auto _ : state) s.Tick();
}
BENCHMARK(BM_ShopOpenFrame)->Unit(benchmark::kMicrosecond);

// The writes of one purchase on a durable store: the balance and a catalogue record of the
// shipped size, committed together (one sync) or one after the other (two).
void PurchaseWrites(benchmark::State& state, bool batched) {
    Log::SetEcho(false, false);
    std::string pattern = (std::filesystem::temp_directory_path() / "pitchside-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::path dir = pattern;
    {
        auto store = SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
        if (!store) std::abort();
        const std::string record(2000, 'x');
        int coins = 1000000;
        for (auto _ : state) {
            if (batched) {
                PreferenceBatch purchase(*store);
                store->SetInt("DataTotalCoin", --coins);
                store->SetString("DataCharacter", record + std::to_string(coins));
            } else {
                store->SetInt("DataTotalCoin", --coins);
                store->SetString("DataCharacter", record + std::to_string(coins));
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
void BM_PurchaseWritesBatched(benchmark::State& state) {
    PurchaseWrites(state, true);
}
void BM_PurchaseWritesOneByOne(benchmark::State& state) {
    PurchaseWrites(state, false);
}
BENCHMARK(BM_PurchaseWritesBatched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PurchaseWritesOneByOne)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
