/*
 * Lays out the first screen in code: a camera, a canvas with sky and logo, a progress bar and its
 * label, then the component that runs the loading. Nothing here moves the bar; the function only
 * hands the timings and the fill image to that component. The bar's parts are nested, so the rim
 * carries the track and the track carries the fill.
 */
#include "content/StartupScene.h"

#include "content/CommonObjects.h"
#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/GameController1.h"
#include "game/shell/Loading1.h"

namespace {
// Tunable: the bar waits a moment, fills in 1.5 s and holds full for a moment.
constexpr float DELAY_START = 0.3f;
constexpr float DURATION = 1.5f;
// The three values add up to 0.3 + 1.5 + 0.3 = 2.1 s.
constexpr float DELAY = 0.3f;
}  // namespace

void BuildStartupScene(engine::Scene& scene) {
    AddPersistentObjects(scene);
    auto* camera = scene.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.4f;
    camera->backgroundColor = engine::Color::FromHex("#2f9be0");

    engine::Canvas* canvas = MakeCanvas(scene, "Canvas");
    engine::GameObject& root = canvas->gameObject();

    engine::Image* sky = MakeImage(root, "Background", "art/stadiums/stadium_0_sky.svg", {1920, 1080});
    Stretch(sky->gameObject());
    sky->raycastTarget = false;

    engine::Image* logo = MakeImage(root, "Logo", "art/ui/logo.svg", {810, 576});
    Place(logo->gameObject(), {0.5f, 0.5f}, {0, 110}, {810, 576});
    logo->preserveAspect = true;

    // A rounded look from plain rectangles: a dark rim, a track, then the fill on top.
    engine::Image* rim = MakeImage(root, "ProgressRim", "", {1008, 58});
    Place(rim->gameObject(), {0.5f, 0.5f}, {0, -300}, {1008, 58});
    rim->color = UiStyle::OUTLINE;
    engine::Image* track = MakeImage(rim->gameObject(), "Track", "", {1000, 50});
    // Centred in a rim 8 larger each way, which leaves a border of 4 on every side; the fill
    // repeats this inside the track.
    Place(track->gameObject(), {0.5f, 0.5f}, {0, 0}, {1000, 50});
    track->color = engine::Color::FromHex("#0d3a66");
    engine::Image* fill = MakeImage(track->gameObject(), "Fill", "", {992, 42});
    Place(fill->gameObject(), {0.5f, 0.5f}, {0, 0}, {992, 42});
    fill->color = engine::Color::FromHex("#ffc93c");
    // The rectangle keeps its full width and fillAmount decides how much is drawn from the left:
    // 0.5 would show 496 of the 992.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::Left;
    // Starts empty, so no full bar flashes up before the loading begins.
    fill->fillAmount = 0;

    engine::Text* label = MakeText(root, "Loading", "LOADING...", 44, UiStyle::TEXT, {800, 70});
    Place(label->gameObject(), {0.5f, 0.5f}, {0, -380}, {800, 70});

    auto* loading = scene.CreateGameObject("Loading")->AddComponent<Loading1>();
    loading->delayStart = DELAY_START;
    loading->duration = DURATION;
    loading->delay = DELAY;
    loading->image = fill;

    // Push registration runs once per app start.
    scene.CreateGameObject("GameController1")->AddComponent<GameController1>()->appId =
        engine::Settings::Get().String("pushAppId");
}
