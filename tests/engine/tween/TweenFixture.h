#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

// An engine with a live scene and the tween manager in its frame, stepped at 60 frames per second.
class TweenTest : public EngineProcessTest {
  protected:
    static constexpr float kDt = 1.f / 60.f;
    void SetUp() override {
        EngineProcessTest::SetUp();
        m_Engine = std::make_unique<engine::Engine>();
        m_Scene = &m_Engine->sceneManager().CreateLiveScene("Test");
        m_Tweens = &engine::TweenManager::Install(*m_Engine);
        go = m_Scene->CreateGameObject("target");
    }
    void TearDown() override {
        m_Engine.reset();
        EngineProcessTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_Engine->Tick(kDt);
    }
    // Frames for this many seconds (rounded to whole frames).
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    engine::Transform& T() { return go->transform(); }

    std::unique_ptr<engine::Engine> m_Engine;
    engine::Scene* m_Scene = nullptr;
    engine::TweenManager* m_Tweens = nullptr;
    engine::GameObject* go = nullptr;
};
