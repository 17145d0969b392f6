#pragma once
#include <any>

#include "engine/core/Engine.h"
#include "game/common/CPUData.h"
#include "game/common/Enums.h"
#include "game/common/GameConfig.h"
#include "game/common/Singleton.h"
#include "game/match/MatchState.h"
#include "game/match/VersusSetup.h"

class GoalPos;

// A flag of the match read like a field, computed from the match state; it cannot be assigned.
template <class T, T (MatchState::*Get)() const>
class MatchView {
  public:
    explicit MatchView(const MatchState& state) : m_State(state) {}
    MatchView(const MatchView&) = delete;
    MatchView& operator=(const MatchView&) = delete;
    operator T() const { return (m_State.*Get)(); }
    friend bool operator==(const MatchView& view, T value) { return static_cast<T>(view) == value; }

  private:
    const MatchState& m_State;
};

// The match: mode, sides, the CPU's looks, the match state (scores, clock, phase) and the flags
// read from it that gate the clock, the controls and goal counting; pause and the ways out.
class GameController : public Singleton<GameController> {
    MatchState m_State{static_cast<float>(GameConfig::GAME_TIME)};

  public:
    EnumsManager::FieldPlay playerField = EnumsManager::FieldPlay::Left;
    EnumsManager::FieldPlay cpuField = EnumsManager::FieldPlay::Right;
    GameMode gameModeCurrent = GameMode::OneMatch;
    const MatchView<bool, &MatchState::IsGameStart> isGameStart{m_State};
    const MatchView<bool, &MatchState::IsGameFinish> isGameFinish{m_State};
    const MatchView<bool, &MatchState::IsWaitNewSet> isWaitNewSet{m_State};
    bool isSetFieldDone = false;
    int cpuHeadIndex = 0;
    int cpuShoeIndex = 0;
    // The human's head and shoe: -1 for the equipped ones; a versus match's left side picks its own.
    int playerHeadIndex = -1;
    int playerShoeIndex = -1;
    // Both sides' looks and skills, read at the start of a versus match.
    VersusSetup versusSetup;
    int rewardCoin = 0;
    CPUData cpuData{0, ""};
    const MatchView<bool, &MatchState::CheckGoal> checkGoal{m_State};
    const MatchView<GameState, &MatchState::State> gameState{m_State};
    engine::Ref<GoalPos> goalLeft;
    engine::Ref<GoalPos> goalRight;
    // Where the stadium is built (scene data); the scene root when empty.
    engine::Ref<engine::GameObject> stadiumParent;

    // Starts before the characters, which place themselves from the sides announced here.
    int ExecutionOrder() const override { return -100; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    engine::Vec3 GetPositionGoalOpps(EnumsManager::FieldPlay field) const;
    void ShakeGoal(EnumsManager::FieldPlay field);
    void Goal();
    void Pause();
    void ButtonResume();
    void ButtonPlayAgain();
    void ButtonHome();
    void ButtonShop();
    void ChangeGameState(const std::any& param);

    const MatchState& State() const { return m_State; }
    // The match's transitions; each refuses quietly outside the phase it leaves from.
    // A goal for a side (MatchState::LEFT or RIGHT): counts it and starts the kick-off wait.
    bool ScoreGoal(int side);
    // The kick-off sequence after a goal has ended: play goes on.
    void EndKickOff();
    // Added time from the extra-time skill.
    void AddTime(float seconds);
    // Jumps the clock (tests, screenshots).
    void SetTimeLeft(float seconds);

    void RandomCPUHead();
    void RandomCPUShoe();
    // Versus: both characters' looks from the set-up the players chose.
    void DressVersusSides();

  private:
    void RunClock();
    void FinishMatch();
};
