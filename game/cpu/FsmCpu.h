#pragma once
#include "engine/core/Engine.h"
#include "game/cpu/CpuData.h"
#include "game/cpu/fsm/FiniteStateMachine.h"

class InputControl;
class PlayerControl;

// The CPU opponent: a character driven by its state graph, with speed, jump and skills taken from
// the difficulty table at the stored level. In versus a second human drives it through
// secondPlayer instead: no states, no skill timer, the human's speed and jump.
class FsmCpu : public FSMTemplate::FiniteStateMachine {
  public:
    CpuData data;
    engine::Ref<InputControl> secondPlayer;
    engine::Ref<PlayerControl> player;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> head;
    bool isActiveSkill = false;
    int m_BotLevel = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

    void SetProperty() override;
    void ConstructFSM();
    void InvokeActiveSkill();
    TypeSkill GetSkillRandom();

  private:
    void ReadLevel();
    const CpuProperty& Level() const;
    engine::TaskHandle m_SkillTimer;
    bool m_LevelWarned = false;
};
