#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestProcess.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/collection/DataCommon.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/tournament/TournamentController.h"

// A live scene at 60 frames per second with a fresh memory store and dispatcher, a wall clock the
// test moves, and a DataCommon with ten avatars and the rewards 100, 250, 600. The controller is
// created by Start(), after the test has stored what a previous run left behind.
class TournamentTest : public GameProcessTest {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        process.seed = 11;
        GameProcessTest::SetUp();
        now = {2026, 12, 24, 12, 0, 0};
        engine::WallClock::SetOverride([this] { return now; });
        m_Engine = std::make_unique<engine::Engine>();
        scene = &m_Engine->sceneManager().CreateLiveScene("Test");
        engine::Engine::ConstructionScope scope;
        auto* data = scene->CreateGameObject("DataCommon")->AddComponent<DataCommon>();
        for (int i = 0; i < 10; ++i)
            data->listAvatar.push_back(engine::MakeSprite("avatar_" + std::to_string(i)));
        data->rewardTournament = {100, 250, 600};
    }
    void TearDown() override {
        m_Engine.reset();
        GameProcessTest::TearDown();
    }

    // The controller as the scene data builds it, started.
    TournamentController* Start() {
        {
            engine::Engine::ConstructionScope scope;
            tc = scene->CreateGameObject("TournamentController")->AddComponent<TournamentController>();
            tc->m_Type = SingletonType::Persistent;
        }
        Frames(1);
        return tc;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_Engine->Tick(kDt);
    }
    void Pause() { m_Engine->SetApplicationPaused(true); }
    void Resume() { m_Engine->SetApplicationPaused(false); }
    void Away(int seconds) {
        now = engine::LocalDateTime::FromSerialSeconds(now.ToSerialSeconds() + seconds);
    }

    static engine::IPreferenceStore& Store() { return engine::Prefs::Get(); }
    static int Keys() { return Store().GetInt(GameConfig::DATA_CURRENT_KEY, -99); }
    static int Round() { return Store().GetInt(GameConfig::DATA_CURRENT_ROUND, -99); }

    engine::LocalDateTime now;
    std::unique_ptr<engine::Engine> m_Engine;
    engine::Scene* scene = nullptr;
    TournamentController* tc = nullptr;
};
