/*
 * Sets up and tears down the engine's services around the game's scenes, and offers steps for
 * driving the game from code. Loading a scene only starts a switch, so the boot and match loaders
 * tick the engine until the expected objects appear or time runs out. The autopilot and button
 * helpers then act on whatever has been loaded.
 */
#include "content/Runtime.h"

#include "content/Scenes.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "game/common/EventDispatcher.h"
#include "game/match/Autopilot.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/MatchReplay.h"
#include "game/match/PlayerControl.h"
#include "game/shell/BaseButton.h"
#include "game/shell/LoadSceneManager.h"

Runtime::Runtime() {
    engine::PhysicsWorld::Install(engine);
    engine::TweenManager::Install(engine);
    ui.Install(engine);
    engine::Net::Install(engine);
    RegisterScenes(engine.sceneManager());
    // A replay plays its recorded time steps, whatever the loop's own are.
    engine.hooks().timeStep = [](float real) { return MatchReplay::NextDelta(real); };
}

Runtime::~Runtime() {
    // Scenes go first, while the dispatcher and the network are still there for objects being
    // destroyed.
    engine.sceneManager().UnloadAll();
    EventDispatcher::DestroyInstance();
    // Requests still in flight are dropped with their callbacks.
    engine::Net::Shutdown();
}

bool Runtime::BootToHome(float maxSeconds) {
    engine.sceneManager().LoadScene("Startup");
    return RunUntil(
        [this] {
            auto* active = engine.sceneManager().activeScene();
            // Both are needed: the loader that later scene changes go through, and Home as the
            // active scene.
            return LoadSceneManager::s_Instance() && active && active->name() == "Home";
        },
        maxSeconds);
}

GameController* Runtime::LoadMatch() {
    // In a rematch the old controller is still the instance until the scene switches, so it is
    // remembered to tell the new one apart.
    engine::Ref<GameController> previous(GameController::s_Instance());
    if (auto* loader = LoadSceneManager::s_Instance())
        loader->LoadScene(SceneEnum::Game);
    else
        engine.sceneManager().LoadScene("Game");
    // The scene switches on a later frame.
    RunUntil(
        [&previous] {
            auto* gc = GameController::s_Instance();
            return gc && gc != previous.get() && GamePlayUI::s_Instance();
        },
        5.f);
    auto* gc = GameController::s_Instance();
    // After a timeout the old controller may still be the instance; returning it would pass a
    // finished match off as the new one.
    return gc != previous.get() ? gc : nullptr;
}

void Runtime::EnableAutopilot(PilotStrength strength) {
    if (auto* player = engine::FindObjectOfType<PlayerControl>())
        if (auto* pilot = player->GetComponent<Autopilot>()) {
            // The strength is set before enabling, so the pilot's first step already uses it.
            // Without a player or a pilot nothing happens.
            pilot->Use(strength);
            pilot->SetEnabled(true);
        }
}

bool Runtime::Press(engine::Button* button) {
    if (!button || !button->interactable || !button->gameObject().activeInHierarchy()) return false;
    // A BaseButton is pressed through its own Click, so whatever that does beyond the plain event
    // is included.
    if (auto* base = dynamic_cast<BaseButton*>(button))
        base->Click();
    else
        button->onClick.Invoke();
    return true;
}
