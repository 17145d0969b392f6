#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestProcess.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIController.h"

// A live scene ticked at 60 frames per second with a fresh memory store, silent audio that records
// every one-shot, the tweens and the keyboard in the frame, and a SoundManager with a tap and a
// menu tune.
class ShellTest : public GameProcessTest {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        GameProcessTest::SetUp();
        engine = std::make_unique<engine::Engine>();
        engine->hooks().input = [] { engine::Input::BeginFrame(); };
        scene = &engine->sceneManager().CreateLiveScene("Test");
        engine::TweenManager::Install(*engine);
    }

    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }

    static engine::AudioClip Clip(const std::string& name, float seconds = 0.1f) {
        return engine::AudioClip::FromSamples(
            name, 44100, 1, std::vector<int16_t>(static_cast<size_t>(44100 * seconds), 1000));
    }

    // The sound manager as the scene data builds it: records filled before its creation hook.
    SoundManager* AddSoundManager(std::vector<Sound> records = {}) {
        if (records.empty()) records = {{SoundType::MenuTap, Clip("tap")}, {SoundType::BG, Clip("bg", 30)}};
        engine::Engine::ConstructionScope scope;
        auto* sm = scene->CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        sm->clips = std::move(records);
        return sm;
    }

    // A panel object with its controller; with content, a child the animation scales.
    template <class T = UIController>
    T* AddPanel(const std::string& name, bool withContent = false, bool active = false) {
        engine::GameObject* go = scene->CreateGameObject(name);
        auto* panel = go->AddComponent<T>();
        if (withContent) panel->panelContent = go->CreateChild("Content");
        go->SetActive(active);
        return panel;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    void PressKey(engine::Key key) {
        engine::Input::KeyEvent(key, true);
        Frames(1);
        engine::Input::KeyEvent(key, false);
        Frames(1);
    }

    int Taps() const { return silent->CountOneShots("tap"); }
    // The gain the latest tap started at (what it sounded like).
    float LastTapGain() const {
        for (auto it = silent->oneShots().rbegin(); it != silent->oneShots().rend(); ++it)
            if (it->clip.path() == "tap") return it->gain;
        return -1;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
};
