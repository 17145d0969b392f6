/*
 * Loads the real match scene and lets the CPU play unattended, to show that the scene's own wiring
 * is enough for it to move and use skills. Preferences, audio and the random seed are set before
 * the runtime exists, because the scene picks them up while it loads. Once the match has started,
 * the test checks the links between CPU, controller and skill manager. It then narrows the CPU's
 * skills to one and samples both goals for thirty seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "content/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/cpu/FsmCpu.h"
#include "game/match/BallController.h"
#include "game/match/GameController.h"
#include "game/match/Movement.h"
#include "game/match/PlayerControl.h"
#include "game/skills/CharacterSkillManager.h"
#include "game/skills/GoalPos.h"

namespace {

using FSMTemplate::StateID;

// The real match scene with the CPU at the top level and nobody at the human's controls.
TEST(MatchSceneCpuTest, TheCpuPlaysTheMatchOnItsAnnouncedSideAndUsesSkills) {
    engine::Log::SetEcho(false, false);
    engine::Log::Clear();
    // A fixed seed keeps the random choices of the match the same from run to run.
    engine::Random::Seed(5);
    // Drops the shared dispatcher, and with it any listeners left by an earlier test in the same
    // process.
    EventDispatcher::DestroyInstance();
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Prefs::Get().SetInt(GameConfig::DATA_LEVEL_BOT, 8);
    engine::Audio::Install(std::make_unique<engine::SilentAudio>());
    {
        // Lives in its own block so that it is destroyed before the audio and preferences it uses
        // are taken away below.
        Runtime rt;
        rt.engine.sceneManager().LoadScene("Game");
        // The controller can still be null while the scene comes up, so the condition tests it
        // before reading the state.
        ASSERT_TRUE(rt.RunUntil(
            [] {
                auto* gc = GameController::s_Instance();
                return gc && gc->gameState == GameState::Start;
            },
            10.f));
        auto* gc = GameController::s_Instance();
        auto* fsm = engine::FindObjectOfType<FsmCpu>();
        auto* skills = CharacterSkillManager::s_Instance();
        ASSERT_TRUE(fsm && skills);
        EXPECT_EQ(fsm->property.field, gc->cpuField);
        EXPECT_EQ(fsm->stateDic.size(), 7u);
        EXPECT_EQ(fsm->m_BotLevel, 8);
        EXPECT_EQ(fsm->GetComponent<Movement>()->JumpForce, fsm->data.property[8].jumpForce);
        EXPECT_TRUE(fsm->player && fsm->ball && fsm->head);
        EXPECT_EQ(fsm->head->name, "Head");
        EXPECT_EQ(skills->cpu.get(), fsm);
        EXPECT_EQ(skills->player.get(), fsm->player.get());
        EXPECT_EQ(skills->ball.get(), BallController::s_Instance());
        ASSERT_EQ(skills->goalHolder.size(), 2u);
        EXPECT_TRUE(skills->goalHolder[0] && skills->goalHolder[1]);

        // Its level's list narrowed to one skill: the human's goal is the one that grows.
        fsm->data.property[8].listTypeSkillUse = {TypeSkill::SkillGoalLarge};
        // A goal belongs to whoever plays on its side, so a human on the left owns goalLeft and
        // the CPU's skill must enlarge that one.
        GoalPos* humanGoal =
            (gc->playerField == EnumsManager::FieldPlay::Left ? gc->goalLeft : gc->goalRight).get();
        GoalPos* cpuGoal =
            (gc->playerField == EnumsManager::FieldPlay::Left ? gc->goalRight : gc->goalLeft).get();
        std::set<StateID> visited;
        float largest = 1;
        // The condition returns false on purpose: it serves as a sampler, and the run lasts its
        // full 30 s. That spans the 12 s skill interval of level 8 more than twice.
        rt.RunUntil(
            [&] {
                visited.insert(fsm->CurrentStateID());
                // Keeps the peak, so the check below holds even if the goal has shrunk back by the
                // end.
                largest = std::max(largest, humanGoal->transform().localScale().y);
                EXPECT_FLOAT_EQ(cpuGoal->transform().localScale().y, 1.f);
                return false;
            },
            30.f);
        EXPECT_TRUE(visited.count(StateID::ChaseBall)) << visited.size();
        EXPECT_NEAR(largest, 2.f, 1e-3f) << "the CPU's skill acted";
    }
    engine::Audio::Install(nullptr);
    engine::Prefs::Install(nullptr);
}

}  // namespace
