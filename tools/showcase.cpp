// Draws a small world scene through the engine's renderer: the match camera fit, stadium layers,
// a turning and a mirrored sprite, a ball with a trail, a looping spark effect and overlay text.
//
//   showcase [--out FILE.png] [--width 1280] [--height 720] [--frames 45] [--window]
// Without --window it renders off-screen (no display needed) and saves the last frame.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Effects.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

// Art if the game's art is there, else a plain test picture, so the tool always draws something.
std::string Art(const std::string& path, const char* fallback = "art/test/solid_red.svg") {
    return Assets::Exists(path) ? path : fallback;
}

class Spin : public Component {
  public:
    float degreesPerSecond = 90;
    void OnUpdate() override {
        Vec3 e = transform().localEulerAngles();
        transform().SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * Time::deltaTime});
    }
};

class Orbit : public Component {
  public:
    Vec2 centre{0, 0};
    float radius = 2, speed = 2.5f;
    void OnUpdate() override {
        float t = static_cast<float>(Time::time) * speed;
        transform().SetLocalPosition({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t), 0});
    }
};

// The match view: 19.2 units across, bottom edge at y = -4.36.
void FitCamera(Camera& cam) {
    const float width = 19.2f, below = -4.36f;
    cam.orthographicSize = width / Screen::Aspect() * 0.5f;
    cam.transform().SetLocalPosition({0, -(std::fabs(below) - cam.orthographicSize), -10});
}

SpriteRenderer* Place(const char* name, const std::string& path, Vec3 pos, Vec2 pivot, int layer,
                      int order = 0) {
    auto* go = CreateGameObject(name);
    go->transform().SetLocalPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite(path, 100, pivot);
    sr->sortingLayer = layer;
    sr->sortingOrder = order;
    return sr;
}

void BuildScene(Engine& engine, RenderSystem& render) {
    engine.sceneManager().CreateLiveScene("Showcase");
    auto* cam = CreateGameObject("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::FromHex("#6fb6e8");
    FitCamera(*cam);

    const int bg = SortingLayers::ValueOf("Background"), def = SortingLayers::ValueOf("Default");
    const int fg = SortingLayers::ValueOf("Foreground"), fx = SortingLayers::ValueOf("Effects");
    const float ground = -3.2f, middle = 1.04f;
    if (Assets::Exists("art/stadiums/stadium_0_sky.svg")) {
        Place("Sky", "art/stadiums/stadium_0_sky.svg", {0, middle, 0}, {0.5f, 0.5f}, bg, 0);
        Place("Stands", Art("art/stadiums/stadium_0_stands.svg"), {0, middle, 0}, {0.5f, 0.5f}, bg, 1);
        Place("Pitch", Art("art/stadiums/stadium_0_pitch.svg"), {0, ground, 0}, {0.5f, 1}, bg, 2);
    }
    // Goals: the art faces right on the left; the right one is the same picture mirrored.
    Place("Goal Left", Art("art/pitch/goal.svg"), {-8.3f, ground, 0}, {0.5f, 0}, fg);
    Place("Goal Right", Art("art/pitch/goal.svg"), {8.3f, ground, 0}, {0.5f, 0}, fg)
        ->transform()
        .SetLocalScale({-1, 1, 1});

    // Characters face left; the left-side one is mirrored to face the middle.
    auto* left = Place("Head Left", Art("art/heads/head_0.svg"), {-3, ground + 1.2f, 0}, {0.5f, 0.5f}, def);
    left->transform().SetLocalScale({-1, 1, 1});
    Place("Shoe Left", Art("art/shoes/shoe_0.svg"), {-2.8f, ground + 0.05f, 0}, {0.76f, 0.91f}, def, 1)
        ->flipX = true;
    auto* right = Place("Head Right", Art("art/heads/head_3.svg"), {3, ground + 1.2f, 0}, {0.5f, 0.5f}, def);
    right->gameObject().AddComponent<Spin>()->degreesPerSecond = -60;
    Place("Shoe Right", Art("art/shoes/shoe_3.svg"), {2.8f, ground + 0.05f, 0}, {0.76f, 0.91f}, def, 1);

    // A ball circling with a trail behind it.
    auto* ball = Place("Ball", Art("art/balls/ball_0.svg"), {0, 1, 0}, {0.5f, 0.5f}, def, 5);
    auto* orbit = ball->gameObject().AddComponent<Orbit>();
    orbit->centre = {0, 0.8f};
    ball->gameObject().AddComponent<Spin>()->degreesPerSecond = 360;
    auto* trail = ball->gameObject().AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.5f;
    trail->startColor = Color(1, 0.9f, 0.4f, 0.8f);
    trail->endColor = Color(1, 0.5f, 0.1f, 0);
    trail->sortingLayer = def;
    trail->sortingOrder = 4;

    // Sparks bursting over the middle, again and again.
    auto* sparks = CreateGameObject("Sparks");
    sparks->transform().SetLocalPosition({0, 3, 0});
    auto* emitter = sparks->AddComponent<ParticleEmitter>();
    emitter->config = effects::Preset("showcase_sparks");
    emitter->sortingLayer = fx;

    render.AddOverlay([](IRenderer& r) {
        Vec2 size = r.OutputSize();
        float k = size.y / 1080.f;  // the UI's 1920 x 1080 reference
        r.DrawText("Pitchside", 72 * k, {size.x * 0.5f, 70 * k}, TextAlign::Center, Color::White());
        r.DrawText("renderer showcase", 32 * k, {size.x * 0.5f, 140 * k}, TextAlign::Center,
                   Color(1, 1, 1, 0.8f), -4);
        char fps[32];
        std::snprintf(fps, sizeof fps, "%.0f fps",
                      Time::unscaledDeltaTime > 0 ? 1.f / Time::unscaledDeltaTime : 0.f);
        r.DrawText(fps, 24 * k, {size.x - 20 * k, 30 * k}, TextAlign::Right, Color(1, 1, 1, 0.7f));
    });
}

}  // namespace

int main(int argc, char** argv) {
    PlatformOptions options;
    options.captureFrames = 45;
    options.capturePath = "showcase.png";
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out")
            options.capturePath = next();
        else if (a == "--width")
            options.width = std::atoi(next());
        else if (a == "--height")
            options.height = std::atoi(next());
        else if (a == "--frames")
            options.captureFrames = std::atoi(next());
        else if (a == "--window")
            window = true;
        else {
            std::fprintf(
                stderr,
                "usage: showcase [--out FILE.png] [--width W] [--height H] [--frames N] [--window]\n");
            return 2;
        }
    }
    if (window) options.captureFrames = 0;
    if (options.width <= 0 || options.height <= 0) {
        std::fprintf(stderr, "showcase: width and height must be positive\n");
        return 2;
    }
    SdlPlatform platform(options);
    if (!platform.Init()) return 1;
    Engine engine;
    RenderSystem render;
    render.Install(engine, platform.renderer());
    BuildScene(engine, render);
    int code = platform.Run(engine);
    if (code == 0 && !window) Log::Info("saved " + options.capturePath);
    return code;
}
