// World rendering cost: 300 sprites through the render system, into the recording renderer (the
// submission cost alone) and into the off-screen SDL renderer (submission plus software raster).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// The sprite indices 0 to 299 drive the art, mirroring, layer and order below, so the scene is the
// same in each benchmark apart from the turning.
constexpr int SPRITES = 300;

// A match-like view: 19.2 units across, sprites of the game's art spread over it, some turned
// and mirrored, across the sorting layers.
void BuildSprites(Engine& engine, bool turned = true) {
    engine.sceneManager().CreateLiveScene("Bench");
    auto* cam = engine.CreateGameObject("Camera")->AddComponent<Camera>();
    // Half the view's height in world units: 10.8 units high, which at 16:9 gives the 19.2 across.
    // With the camera at y 1.04 the view spans about -4.36 to 6.44, so the sprite centres drawn
    // below (x -9 to 9, y -4 to 6) fall inside it.
    cam->orthographicSize = 5.4f;
    cam->transform().SetLocalPosition({0, 1.04f, -10});
    const char* art[] = {"art/balls/ball_0.svg", "art/heads/head_0.svg", "art/shoes/shoe_0.svg",
                         "art/effects/star.svg", "art/heads/head_4.svg", "art/effects/particle_dot.svg"};
    // A fixed seed gives the same positions and angles on each run, so timings can be compared.
    Random::Seed(7);
    for (int i = 0; i < SPRITES; ++i) {
        auto* go = engine.CreateGameObject("Sprite");
        go->transform().SetLocalPosition({Random::Range(-9.f, 9.f), Random::Range(-4.f, 6.f), 0});
        // The angle is drawn even when it is not used. Skipping the draw for upright sprites would
        // shift the random sequence, and the two variants would then have different positions as
        // well as different angles.
        float angle = Random::Range(0.f, 360.f);
        if (turned) go->transform().SetLocalEulerAngles({0, 0, angle});
        go->transform().SetLocalScale({i % 2 ? -1.f : 1.f, 1, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = MakeSprite(art[i % 6]);
        // Layers are 0, 100 and 200. Art repeats every 6 sprites and layers every 3, so a given
        // picture stays in one layer: sprite 7 uses art 1, layer 100, order 0.
        sr->sortingLayer = (i % 3) * 100;
        sr->sortingOrder = i % 7;
    }
}

void BM_SubmitHeadless300(benchmark::State& state) {
    Log::SetEcho(false, true);
    HeadlessRenderer renderer({1920, 1080});
    Engine engine;
    RenderSystem render;
    render.Install(engine, renderer);
    BuildSprites(engine);
    // The scene advances once before timing and is not ticked again, so the loop measures Render
    // alone on an unchanging scene.
    engine.Tick(1.f / 60);
    for (auto _ : state) {
        render.Render();
        // Makes the recorded calls count as used, so the compiler cannot drop the work that
        // produced them.
        benchmark::DoNotOptimize(renderer.calls().data());
    }
    state.counters["quads"] = static_cast<double>(renderer.CallsOf(HeadlessRenderer::Kind::Quad).size());
}
BENCHMARK(BM_SubmitHeadless300)->Unit(benchmark::kMicrosecond);

// The match frame: the 300 sprites and a HUD of 60 widgets (40 images, 20 texts) on a canvas.
void BM_SubmitHeadless300With60Widgets(benchmark::State& state) {
    Log::SetEcho(false, true);
    HeadlessRenderer renderer({1920, 1080});
    Engine engine;
    RenderSystem render;
    UiSystem ui;
    ui.Install(engine);
    render.Install(engine, renderer);
    // The callback keeps a reference to `ui`, so `ui` has to be alive for each Render call below.
    render.AddOverlay([&ui](IRenderer& r) { ui.Draw(r); });
    BuildSprites(engine);
    GameObject* canvasGo = engine.CreateGameObject("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    for (int i = 0; i < 60; ++i) {
        GameObject* w = CreateUiObject(*canvasGo, "Widget");
        auto* rt = w->GetComponent<RectTransform>();
        // Ten columns and six rows: x runs from -900 to 720 and y from -400 to 350. The division
        // by 10 is on ints on purpose, to give the row: widget 37 is column 7, row 3, at (360,
        // 50).
        rt->anchoredPosition = {static_cast<float>(i % 10) * 180 - 900,
                                static_cast<float>(i / 10) * 150 - 400};
        rt->sizeDelta = {160, 120};
        // Indices 2, 5, up to 59 become texts, which makes the 20 texts; the other 40 are images.
        if (i % 3 == 2) {
            auto* t = w->AddComponent<Text>();
            t->text = "Score " + std::to_string(i);
            t->outlineColor = Color::Black();
        } else {
            auto* img = w->AddComponent<Image>();
            img->sprite = MakeSprite(i % 2 ? "art/ui/button_round.svg" : "art/ui/clock_ring.svg");
            // Ten images pass this test (0, 4, 12, 16 and so on; 8 and 20 are texts). They are
            // even, so they all show the clock ring, filled to 60%.
            if (i % 4 == 0) {
                img->type = Image::Type::Filled;
                img->fillAmount = 0.6f;
            }
        }
    }
    engine.Tick(1.f / 60);
    for (auto _ : state) {
        render.Render();
        benchmark::DoNotOptimize(renderer.calls().data());
    }
    // Counts recorded calls of every kind, not quads alone, since the HUD is part of this frame.
    state.counters["calls"] = static_cast<double>(renderer.calls().size());
}
BENCHMARK(BM_SubmitHeadless300With60Widgets)->Unit(benchmark::kMicrosecond);

void BM_OffscreenSdl300(benchmark::State& state) {
    Log::SetEcho(false, true);
    // Declared before the engine and the render system, so it is destroyed after them; the render
    // system keeps using it between Install and the last Render.
    auto renderer =
        SdlRenderer::CreateOffscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The error is reported and the function returns before the timing loop, so this benchmark
    // shows as failed while the others still run.
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    Engine engine;
    RenderSystem render;
    render.Install(engine, *renderer);
    BuildSprites(engine, state.range(2) != 0);
    engine.Tick(1.f / 60);  // rasterises every texture once, outside the timing
    for (auto _ : state) render.Render();
    // Read after the loop. The scene holds six pictures, so a count that grew with the number of
    // frames would mean rasterising had entered the timing.
    state.counters["textures"] = static_cast<double>(renderer->rasterisedTextures());
}
// Args: output width, height, and whether the sprites are turned (triangles) or upright (copies).
BENCHMARK(BM_OffscreenSdl300)
    ->ArgNames({"w", "h", "turned"})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
