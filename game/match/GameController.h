#pragma once
#include <any>

#include "engine/core/Engine.h"
#include "game/common/CPUData.h"
#include "game/common/Enums.h"
#include "game/common/Singleton.h"

class GoalPos;

// The match: mode, sides, the CPU's looks, the game state and the flags that gate the clock, the
// controls and goal counting; pause and the ways out of the match.
class GameController : public Singleton<GameController> {
public:
    EnumsManager::FieldPlay playerField = EnumsManager::FieldPlay::Left;
    EnumsManager::FieldPlay cpuField = EnumsManager::FieldPlay::Right;
    GameMode gameModeCurrent = GameMode::OneMatch;
    bool isGameStart = false;
    bool isGameFinish = false;
    bool isWaitNewSet = false;
    bool isSetFieldDone = false;
    int cpuHeadIndex = 0;
    int cpuShoeIndex = 0;
    int rewardCoin = 0;
    CPUData cpuData{0, ""};
    bool checkGoal = false;
    GameState gameState = GameState::NotStart;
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
    void IsNewSet(const std::any& param);

    void RandomCPUHead();
    void RandomCPUShoe();
};
