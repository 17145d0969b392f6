#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "TestProcess.h"
#include "content/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/BallController.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/InputControl.h"
#include "game/match/Movement.h"
#include "game/match/PlayerControl.h"

// The real "Game" scene, loaded through the runtime and ticked at 60 frames per second with a
// fresh memory store, a fixed seed and silent audio that records every one-shot.
class MatchTest : public GameProcessTest {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        process.seed = 7;
        GameProcessTest::SetUp();
        rt = std::make_unique<Runtime>();
    }

    void TearDown() override {
        rt.reset();
        GameProcessTest::TearDown();
    }

    void SetMode(GameMode mode) {
        engine::Prefs::Get().SetString(GameConfig::DATA_GAMEMODE, engine::json::ToJson(mode));
    }

    // Loads "Game" and runs its first frame (creation and first start of every component).
    // The CPU's brain is switched off (its own tests drive it), so that it neither moves nor fires
    // skills: the CPU character stands where it is put.
    void LoadGame() {
        rt->engine.sceneManager().LoadScene("Game");
        Frames(1);
        QuietCpu();
    }
    void QuietCpu() {
        engine::GameObject* cpu = cpuObject();
        ASSERT_NE(cpu, nullptr);
        for (engine::Component* c : {static_cast<engine::Component*>(cpu->GetComponent<CharacterControl>()),
                                     static_cast<engine::Component*>(cpu->GetComponent<Movement>())}) {
            c->StopAllTasks();
            c->CancelInvokes();
            c->SetEnabled(false);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->engine.Tick(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    template <class F>
    bool RunUntil(F&& done, float maxSeconds) {
        return rt->RunUntil(std::forward<F>(done), maxSeconds, kDt);
    }
    // Loads the match and runs it to the frame after play starts, when the ball has been released.
    void StartMatch() {
        LoadGame();
        ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Start; }, 3.f));
        Frames(1);
        ASSERT_TRUE(ballBody()->IsAwake());
    }

    GameController* gc() const { return GameController::s_Instance(); }
    BallController* ball() const { return BallController::s_Instance(); }
    GamePlayUI* hud() const { return GamePlayUI::s_Instance(); }
    PlayerControl* player() const { return engine::FindObjectOfType<PlayerControl>(); }
    InputControl* input() const { return engine::FindObjectOfType<InputControl>(); }
    engine::RigidBody2D* ballBody() const { return ball()->rb.get(); }

    int OneShots(const std::string& clip) const { return silent->CountOneShots(clip); }

    // Sends the ball into a goal mouth from just in front of it; true once the goal is counted.
    bool ShootInto(const char* goalName) {
        const bool left = std::string(goalName) == GameConfig::GOAL_LEFT;
        int before = Goals();
        ParkCharacters(left ? 3.f : -3.f);
        ballBody()->SetPosition({left ? -7.f : 7.f, -1.8f});
        ballBody()->SetVelocity({left ? -9.f : 9.f, 0});
        return RunUntil([&] { return Goals() != before; }, 1.f);
    }
    // Both characters standing still on one half, from x outwards, out of the ball's way.
    void ParkCharacters(float x) {
        float gap = x > 0 ? 2.5f : -2.5f;
        for (engine::GameObject* go : {&player()->gameObject(), cpuObject()}) {
            auto* body = go->GetComponent<engine::RigidBody2D>();
            body->SetPosition({x, -2.1f});
            body->SetVelocity({0, 0});
            x += gap;
        }
    }
    engine::GameObject* cpuObject() const {
        return rt->engine.sceneManager().activeScene()->Find(GameConfig::CPU_NAME);
    }
    // Runs until the kick-off sequence that is under way has ended.
    bool WaitKickOffEnd() {
        return RunUntil([this] { return !gc()->isWaitNewSet; }, 6.f);
    }
    int Score(int side) const { return gc()->State().Score(side); }
    int Goals() const { return Score(MatchState::LEFT) + Score(MatchState::RIGHT); }
    float TimeLeft() const { return gc()->State().TimeLeft(); }
    std::string ScoreText(int slot) const { return hud()->textScore[slot]->text; }

    std::unique_ptr<Runtime> rt;
};
