#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/EventDispatcher.h"
#include "game/cpu/fsm/ICondition.h"
#include "game/match/GameController.h"
#include "game/skills/CharacterSkillManager.h"

namespace cpu_test {

constexpr float kDt = 1.f / 60.f;

// A condition the test sets, counting how often it is asked.
struct FakeCondition : FSMTemplate::ICondition {
    bool value = false;
    int calls = 0;
    explicit FakeCondition(bool v = false) : value(v) {}
    bool Check() override {
        ++calls;
        return value;
    }
};

// Records the skills it is asked to use.
struct RecordingSkillManager : CharacterSkillManager {
    std::vector<std::pair<TypeSkill, bool>> used;
    void UseSkill(TypeSkill typeSkill, bool isMySkill) override { used.emplace_back(typeSkill, isMySkill); }
};

// A live scene with physics and a match controller, ticked at 60 frames per second, on a fresh
// memory store.
class CpuTest : public GameProcessTest {
  protected:
    void SetUp() override {
        process.seed = 11;
        GameProcessTest::SetUp();
        engine = std::make_unique<engine::Engine>();
        scene = &engine->sceneManager().CreateLiveScene("Test");
        engine::PhysicsWorld::Install(*engine);
        gc = scene->CreateGameObject("GameController")->AddComponent<GameController>();
    }

    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }

    engine::GameObject* Make(const std::string& name, engine::Vec3 pos) {
        engine::GameObject* go = scene->CreateGameObject(name);
        go->transform().SetPosition(pos);
        return go;
    }
    // A body that stays where it is put unless something sets its velocity.
    engine::RigidBody2D* Body(engine::GameObject* go) {
        auto* rb = go->AddComponent<engine::RigidBody2D>();
        rb->SetGravityScale(0);
        rb->SetFixedRotation(true);
        return rb;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // The match moved through the controller's own transitions.
    void StartPlay() { gc->ChangeGameState(GameState::Start); }
    void BeginKickOff() { ASSERT_TRUE(gc->ScoreGoal(MatchState::LEFT)); }
    // Decided on the clock with a one-goal lead, then finished on the next frame.
    void FinishMatch() {
        StartPlay();
        if (!gc->State().ScoresDiffer()) {
            BeginKickOff();
            gc->EndKickOff();
        }
        Frames(1);  // the controller has started and set its clock
        gc->SetTimeLeft(-1);
        Frames(2);
        ASSERT_EQ(gc->State().Phase(), MatchPhase::Finished);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
    GameController* gc = nullptr;
};

}  // namespace cpu_test
